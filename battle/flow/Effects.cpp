#include "battle/flow/Effects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"

namespace Ostrelvane {

namespace {
Engine::Vector3 InsideUnitSphere() {
  for (;;) {
    const Engine::Vector3 p{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                            Engine::Random::Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}
}  // namespace

template <typename R>
Engine::Routine FadeBase::FadeAlpha(const Engine::Ref<R>* renderer, float delay, float duration,
                                    const std::function<void()>* endAction) {
  co_await Engine::Wait::Seconds(delay);
  // Held in the frame, which each step reads anyway, rather than in the effect.
  const Engine::Ref<R> target = *renderer;
  const float speed = 1 / duration;
  Engine::Color color = Engine::Color::White();
  if (R* r = target.Get()) color = r->Color();
  float t = 0;
  for (;;) {
    t += Engine::Time::deltaTime() * speed;
    color.a = Engine::Mathf::Clamp01(1 - t);
    if (R* r = target.Get()) r->SetColor(color);
    if (t >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
  if (*endAction) (*endAction)();
}

void ShakeObject::StartShake(float shakeTime, float amount) {
  StopShake();
  _routine = StartCoroutine(Shake(shakeTime, amount));
}

Engine::Routine ShakeObject::Shake(float shakeTime, float amount) {
  float time = shakeTime;
  while (time > 0) {
    if (Engine::Time::timeScale() == 0) {
      auto paused = Engine::Wait::While([] { return Engine::Time::timeScale() == 0; });
      co_await paused;
    }
    GetTransform().SetLocalPosition(_initialPosition + InsideUnitSphere() * amount);
    time -= Engine::Time::deltaTime();
    co_await Engine::Wait::NextFrame();
  }
  GetTransform().SetLocalPosition(_initialPosition);
}

void FadeEffect::StartEffect(std::function<void()> endFadeAction) {
  Render::TextRenderer* text = _renderer.Get();
  if (text != nullptr) {
    if (_initAlpha <= 0) _initAlpha = text->Color().a;
    Engine::Color c = text->Color();
    c.a = _initAlpha;
    text->SetColor(c);
  }
  StopEffect();
  _endFadeAction = std::move(endFadeAction);
  _routine = StartCoroutine(UpdateEffect());
}

Engine::Routine FadeEffect::UpdateEffect() {
  return FadeAlpha(&_renderer, _fadeDelay, _duration, &_endFadeAction);
}

void FadeSpriteEffect::StartEffect(std::function<void()> endFadeAction) {
  StopEffect();
  _endFadeAction = std::move(endFadeAction);
  _routine = StartCoroutine(UpdateEffect());
}

// The sprite's material colour goes back to neutral first where materials exist; ours have none,
// so the sprite keeps its own colour and only its alpha fades.
Engine::Routine FadeSpriteEffect::UpdateEffect() {
  return FadeAlpha(&_renderer, _fadeDelay, _duration, &_endFadeAction);
}

void ObjectMoveEffect::StartEffect() {
  if (Engine::GameObject* target = _targetObject.Get()) target->GetTransform().SetLocalPosition({0, 0, 0});
  _routine = StartCoroutine(UpdateEffect());
}

Engine::Routine ObjectMoveEffect::UpdateEffect() {
  // Taken for the whole move, which then reads only its own frame and the target.
  const Engine::Ref<Engine::GameObject> targetObject = _targetObject;
  Engine::GameObject* target = targetObject.Get();
  if (target == nullptr) co_return;
  const Engine::Vector3 start = target->GetTransform().Position();
  if (_randomMoveX) _offsetPos.x = Engine::Random::Range(-_distanceRandomMoveX, _distanceRandomMoveX);
  if (_randomMoveY) _offsetPos.y = Engine::Random::Range(-_distanceRandomMoveY, _distanceRandomMoveY);
  const Engine::Vector3 end{start.x + _offsetPos.x, start.y + _offsetPos.y, 0};
  const float speed = 1 / _duration;
  const bool randomX = _randomMoveX, randomY = _randomMoveY;
  Animation::CurveCursor curveX(_moveXCurve), curveY(_moveYCurve);
  // A world position is set through the parent's placement, which is found only by reading the
  // target's: both are asked for at once. The parent seen here is a hint; each step still goes
  // through the target's parent of the moment.
  const Engine::Transform* placement = &target->GetTransform();
  const Engine::Transform* parent = placement->Parent();
  float t = 0;
  for (;;) {
    Engine::PrefetchWhole(placement);
    if (parent != nullptr) Engine::PrefetchWhole(parent);
    t += Engine::Time::deltaTime() * speed;
    const float fx = Engine::Mathf::Clamp01(randomX ? t : curveX.Evaluate(t));
    const float fy = Engine::Mathf::Clamp01(randomY ? t : curveY.Evaluate(t));
    if (Engine::GameObject* moved = targetObject.Get())
      moved->GetTransform().SetPosition(
          {start.x + fx * (end.x - start.x), start.y + fy * (end.y - start.y), 0});
    if (t >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
}

void ObjectScaleEffect::Awake() {
  if (Engine::GameObject* target = _targetObject.Get()) _initialScale = target->GetTransform().LocalScale();
}

void ObjectScaleEffect::StartEffect() {
  StopEffect();
  _routine = StartCoroutine(UpdateEffect());
}

Engine::Routine ObjectScaleEffect::UpdateEffect() {
  const float speed = 1 / _duration;
  Animation::CurveCursor curveX(_animationCurveX), curveY(_animationCurveY);
  float t = 0;
  for (;;) {
    t += Engine::Time::deltaTime() * speed;
    const float kx = Engine::Mathf::Clamp01(curveX.Evaluate(t));
    const float ky = Engine::Mathf::Clamp01(curveY.Evaluate(t));
    if (Engine::GameObject* target = _targetObject.Get())
      target->GetTransform().SetLocalScale({_initialScale.x + (_targetScale.x - _initialScale.x) * kx,
                                            _initialScale.y + (_targetScale.y - _initialScale.y) * ky, 0});
    if (t >= 1) break;
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine FlyAwayObject::FlyAway(Engine::Vector2 direction) {
  const Engine::Vector2 start = GetTransform().LocalPosition();
  const Engine::Vector2 end = start + direction * _distance;
  _elapse = 0;
  Animation::CurveCursor height(_heightCurve);
  while (_elapse < 1) {
    _elapse += Engine::Time::deltaTime();
    const float h = _height * Engine::Mathf::Clamp01(height.Evaluate(_elapse));
    const Engine::Vector2 p = Engine::Vector2::Lerp(start, end, Engine::Mathf::Clamp01(_elapse));
    GetTransform().SetLocalPosition({p.x, p.y + h, 0});
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane
