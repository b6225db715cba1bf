#include "battle/flow/Flicker.h"

#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void BaseFlicker::SetStartColor(Engine::Color color) {
  _initStartColor = _startColor;
  _startColor = color;
}

void BaseFlicker::SetEndColor(Engine::Color color) {
  _initEndColor = _endColor;
  _endColor = color;
}

void SpriteFlicker::SetColor(float elapse) {
  if (Render::SpriteRenderer* sprite = _spriteRenderer.Get())
    sprite->SetColor(Engine::Color::Lerp(_startColor, _endColor, Engine::Mathf::Clamp01(elapse)));
}

void FlickerController::StartFlicker(float duration, float speed) {
  StopFlicker();
  _routine = StartCoroutine(Flicker(duration, speed));
}

void FlickerController::StopFlicker() {
  StopCoroutine(_routine);
}

void FlickerController::Reset() {
  Each([](BaseFlicker& f) { f.SetColor(0); });
}

void FlickerController::SetStartColor(Engine::Color color) {
  Each([color](BaseFlicker& f) { f.SetStartColor(color); });
}

void FlickerController::SetEndColor(Engine::Color color) {
  Each([color](BaseFlicker& f) { f.SetEndColor(color); });
}

void FlickerController::ResetStartColor() {
  Each([](BaseFlicker& f) { f.ResetStartColor(); });
}

void FlickerController::ResetEndColor() {
  Each([](BaseFlicker& f) { f.ResetEndColor(); });
}

Engine::Routine FlickerController::Flicker(float duration, float speed) {
  float t = 0;
  bool flicking = true;
  Animation::CurveCursor curve(_flickerAnimCurve);
  // A fighter has one flicker: it is kept here, in the frame each step reads anyway, instead of
  // reached through this controller and its list, two more fetches from memory per step.
  const Engine::Ref<BaseFlicker> only =
      _flickers.size() == 1 ? _flickers.front() : Engine::Ref<BaseFlicker>{};
  while (flicking) {
    if (duration > 0) flicking = t < duration;
    if (!flicking) break;
    t += Engine::Time::deltaTime() * speed;
    const float v = curve.Evaluate(t);
    // Several flickers, or the kept one gone: the list decides, skipping any that are gone.
    if (BaseFlicker* kept = only.Get())
      kept->SetColor(v);
    else
      Each([v](BaseFlicker& f) { f.SetColor(v); });
    co_await Engine::Wait::NextFrame();
  }
  Reset();
}

}  // namespace Ostrelvane
