#include "ui/battle/ScreenButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"

namespace Ostrelvane::UI {

void ScreenButton::SetActiveFinger(bool show) {
  if (auto* finger = _finger.Get()) finger->SetActive(show);
}

void ScreenButton::OnPointerDown(const Gui::PointerEventData&) {
  if (!_activate) return;
  _activate = false;
  if (auto* finger = _finger.Get(); finger != nullptr && finger->ActiveSelf()) finger->SetActive(false);
  SendValueToControl(1.0f);
  _recharging = true;
  StartCoroutine(Recharge());
}

void ScreenButton::OnEnable() {
  if (_recharging) StartCoroutine(Recharge());
}

// Hidden while held: nothing lifts the finger any more.
void ScreenButton::OnDisable() {
  SendValueToControl(0.0f);
}

// A press that was not accepted still lets go of the control.
void ScreenButton::OnPointerUp(const Gui::PointerEventData&) {
  SendValueToControl(0.0f);
}

// Full one frame after the fill reached 1.
Engine::Routine ScreenButton::Recharge() {
  co_await Engine::Wait::NextFrame();
  float t = 0;
  while (t < 1) {
    t += _acitveDelay > 0 ? Engine::Time::deltaTime() / _acitveDelay : 1;
    if (auto* slide = _activeSlide.Get()) slide->SetFillAmount(t);
    co_await Engine::Wait::NextFrame();
  }
  _recharging = false;
  _activate = true;
}

void ScreenButton::SendValueToControl(float value) const {
  Input::InputSystem::Get().SetOnScreenValue(_controlPath, value);
}

}  // namespace Ostrelvane::UI
