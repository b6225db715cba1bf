#include "battle/flow/Effects.h"

#include "platform/engine/GameObject.h"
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
void FadeBase<R>::BeginFade(std::function<void()> endFadeAction) {
  _endFadeAction = std::move(endFadeAction);
  // As a wait of game seconds: never ends in the frame it starts.
  _wake = Engine::Time::TimeAsDouble() + _fadeDelay;
  _waiting = true;
  BeginSteps();
}

template <typename R>
bool FadeBase<R>::StepEffect() {
  if (_waiting) {
    if (Engine::Time::TimeAsDouble() + 1e-6 < _wake) return true;
    _waiting = false;
    // The renderer is taken when the fade begins and checked at every step, as it may go away.
    _target = _renderer;
    _color = Engine::Color::White();
    if (R* r = _target.Get()) _color = r->Color();
    _t = 0;
  }
  _t += Engine::Time::deltaTime() / _duration;
  _color.a = Engine::Mathf::Clamp01(1 - _t);
  if (R* r = _target.Get()) r->SetColor(_color);
  if (_t < 1) return true;
  EndSteps();
  if (_endFadeAction) _endFadeAction();
  return false;
}

template class FadeBase<Render::TextRenderer>;
template class FadeBase<Render::SpriteRenderer>;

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
  if (Render::TextRenderer* text = _renderer.Get()) {
    if (_initAlpha <= 0) _initAlpha = text->Color().a;
    Engine::Color c = text->Color();
    c.a = _initAlpha;
    text->SetColor(c);
  }
  BeginFade(std::move(endFadeAction));
}

void ObjectMoveEffect::StartEffect() {
  Engine::GameObject* target = _targetObject.Get();
  if (target == nullptr) return;
  target->GetTransform().SetLocalPosition({0, 0, 0});
  _moved = target;
  _start = target->GetTransform().Position();
  if (_randomMoveX) _offsetPos.x = Engine::Random::Range(-_distanceRandomMoveX, _distanceRandomMoveX);
  if (_randomMoveY) _offsetPos.y = Engine::Random::Range(-_distanceRandomMoveY, _distanceRandomMoveY);
  _end = {_start.x + _offsetPos.x, _start.y + _offsetPos.y, 0};
  _speed = 1 / _duration;
  _randomX = _randomMoveX;
  _randomY = _randomMoveY;
  _curveX = Animation::CurveCursor(_moveXCurve);
  _curveY = Animation::CurveCursor(_moveYCurve);
  _t = 0;
  BeginSteps();
  if (!StepEffect()) EndSteps();
}

bool ObjectMoveEffect::StepEffect() {
  _t += Engine::Time::deltaTime() * _speed;
  const float fx = Engine::Mathf::Clamp01(_randomX ? _t : _curveX.Evaluate(_t));
  const float fy = Engine::Mathf::Clamp01(_randomY ? _t : _curveY.Evaluate(_t));
  if (Engine::GameObject* moved = _moved.Get())
    moved->GetTransform().SetPosition(
        {_start.x + fx * (_end.x - _start.x), _start.y + fy * (_end.y - _start.y), 0});
  return _t < 1;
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
