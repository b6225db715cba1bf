/*
 * Runs colour flashes: the controller steps a flicker time along a curve and hands the curve's
 * value to its flickers, which blend between two colours. StartFlicker takes the first step
 * itself, and later steps go on until the time reaches the duration. The flickers are then set
 * back to their start colour.
 */
#include "battle/flow/Flicker.h"

#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void BaseFlicker::SetStartColor(Engine::Color color) {
  // One earlier colour is kept: after setting red and then blue, a reset gives red.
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
  _t = 0;
  _duration = duration;
  _speed = speed;
  _curve = Animation::CurveCursor(_flickerAnimCurve);
  _only = _flickers.size() == 1 ? _flickers.front() : Engine::Ref<BaseFlicker>{};
  BeginSteps();
  if (!StepEffect()) EndSteps();
}

void FlickerController::StopFlicker() {
  EndSteps();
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

bool FlickerController::StepEffect() {
  // The duration is in flicker time: 2 at speed 4 lasts about half a second of game time. The
  // negated comparison also ends a run whose time is NaN.
  if (_duration > 0 && !(_t < _duration)) {
    Reset();
    return false;
  }
  _t += Engine::Time::deltaTime() * _speed;
  const float v = _curve.Evaluate(_t);
  // Several flickers, or the kept one gone: the list decides, skipping any that are gone.
  if (BaseFlicker* kept = _only.Get())
    kept->SetColor(v);
  else
    Each([v](BaseFlicker& f) { f.SetColor(v); });
  return true;
}

}  // namespace Ostrelvane
