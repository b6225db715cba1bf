/*
 * Times the life of a pooled object and switches it off at the end. One coroutine waits out the
 * lifetime and another may fade the sprite meanwhile; then the object finishes at once or shrinks
 * first. Finishing calls the callback and deactivates, and deactivation stops the coroutines still
 * running.
 */
#include "battle/skills/PoolableObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void PoolableObject::Destroy() {
  GetGameObject().SetActive(false);
}

void PoolableObject::OnActivate() {
  if (_awakeStartLifeTime) StartDeactivate(false);
}

void PoolableObject::OnDeactivate() {
  StopCoroutine(_lifeRoutine);
  StopCoroutine(_scaleRoutine);
  // The resting colour the fade starts from; the sprite draws additively, so this shows it as is.
  if (Render::SpriteRenderer* model = _model.Get()) model->SetColor(Engine::Color::Black());
  StopCoroutine(_fadeRoutine);
}

void PoolableObject::StartDeactivate(float lifeTime, bool useScaleEffect,
                                     DeactivateCallback deactivateCallback) {
  if (lifeTime <= 0) return;
  if (useScaleEffect) {
    // A zero _initScale means no size has been recorded yet. The first scaled run stores it and
    // later runs restore it, because the shrink leaves the object at scale 0.
    if (_initScale.x * _initScale.x + _initScale.y * _initScale.y + _initScale.z * _initScale.z < 1e-10f)
      _initScale = GetTransform().LocalScale();
    else
      GetTransform().SetLocalScale(_initScale);
  }
  _lifeTime = lifeTime;
  _useScaleEffect = useScaleEffect;
  _deactivateCallback = std::move(deactivateCallback);
  StopCoroutine(_lifeRoutine);
  _lifeRoutine = StartCoroutine(CheckIfActive());
  // The fade must start inside the lifetime, which also keeps the divisor in FadeOut above zero
  // here.
  if (_model && _startFadeOut > 0 && _startFadeOut < _lifeTime) {
    StopCoroutine(_fadeRoutine);
    _fadeRoutine = StartCoroutine(FadeOut());
  }
}

void PoolableObject::Finish() {
  // Moved out first, so the callback runs once and may set a new one without replacing the
  // function being executed.
  DeactivateCallback callback = std::move(_deactivateCallback);
  _deactivateCallback = nullptr;
  if (callback) callback(GetTransform().Position());
  GetGameObject().SetActive(false);
}

Engine::Routine PoolableObject::CheckIfActive() {
  // Ends on the frame a per-frame sum of deltaTime reaches the lifetime, without a step per frame.
  co_await Engine::Wait::Sum(_lifeTime);
  if (_useScaleEffect) {
    StopCoroutine(_scaleRoutine);
    _scaleRoutine = StartCoroutine(ScaleEffect());
  } else {
    Finish();
  }
}

Engine::Routine PoolableObject::ScaleEffect() {
  // One second of game time, whatever the lifetime.
  float t = 0;
  while (t < 1) {
    t += Engine::Time::deltaTime();
    const float k = 1 - Engine::Mathf::Clamp01(t);
    GetTransform().SetLocalScale(_initScale * k);
    co_await Engine::Wait::NextFrame();
  }
  // With the shrink, the object stays active for about its lifetime plus one second.
  Finish();
}

Engine::Routine PoolableObject::FadeOut() {
  co_await Engine::Wait::Seconds(_startFadeOut);
  // Ends together with the lifetime.
  const float speed = 1 / (_lifeTime - _startFadeOut);
  float fraction = 0;
  while (fraction < 1) {
    fraction += Engine::Time::deltaTime() * speed;
    if (Render::SpriteRenderer* model = _model.Get())
      model->SetColor(Engine::Color::Lerp(Engine::Color::Black(), Engine::Color::Clear(),
                                          Engine::Mathf::Clamp01(fraction)));
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane
