#include "ui/battle/ScreenJoystick.h"

#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace Ostrelvane::UI {
using Engine::Vector2;

// The knob's rest is where the template puts it inside the base.
void ScreenJoystick::Start() {
  if (auto* knob = _handle.Get()) {
    const Vector2 rest = knob->AnchoredPosition();
    _startPos = {rest.x, rest.y, 0};
  }
  _baseRect = GetGameObject().GetComponent<Gui::RectTransform>();
  if (auto* base = _parent.Get()) base->GetGameObject().SetActive(false);
  _controlPath = movement;
}

Vector2 ScreenJoystick::ScreenToBase(Vector2 screen) const {
  const auto* area = _baseRect.Get();
  const float scale = Gui::UiSystem::ScaleAt(GetGameObject());
  if (area == nullptr || !(scale > 0)) return {};
  const Engine::Rect rect = area->ScreenRect();
  if (!(rect.width > 0) || !(rect.height > 0)) return {};
  // From the area's lower-left corner, in canvas units (the screen's y runs down).
  const Vector2 fromCorner{(screen.x - rect.x) / scale, (Gui::Screen::Size().y - screen.y - rect.y) / scale};
  const Vector2 anchor = _parent.Get() != nullptr ? _parent.Get()->AnchorMax() : Vector2{};
  const Vector2 size = area->Size();
  return {fromCorner.x - anchor.x * size.x, fromCorner.y - anchor.y * size.y};
}

// Only the first finger places the base; a second one is counted so that lifting it keeps
// the stick held.
void ScreenJoystick::OnPointerDown(const Gui::PointerEventData& e) {
  if (++_touchCount != 1) return;
  _pointerDownPos = ScreenToBase(e.position);
  if (auto* base = _parent.Get()) {
    base->SetAnchoredPosition(_pointerDownPos);
    base->GetGameObject().SetActive(true);
  }
}

void ScreenJoystick::OnDrag(const Gui::PointerEventData& e) {
  Vector2 offset = ScreenToBase(e.position) - _pointerDownPos;
  if (offset.SqrMagnitude() > _movementRange * _movementRange) offset = offset.Normalized() * _movementRange;
  if (auto* knob = _handle.Get()) knob->SetAnchoredPosition({_startPos.x + offset.x, _startPos.y + offset.y});
  const float length = offset.Magnitude();
  _newPos = length > DEAD_ZONE ? Vector2{offset.x / length, offset.y / length} : Vector2{};
  SendValueToControl(_newPos);
}

void ScreenJoystick::OnPointerUp(const Gui::PointerEventData&) {
  if (_touchCount > 0) --_touchCount;
  if (_touchCount == 0) Release();
}

// Hidden while held: the fingers' releases no longer reach the stick.
void ScreenJoystick::OnDisable() {
  if (_touchCount == 0) return;
  _touchCount = 0;
  Release();
}

void ScreenJoystick::Release() {
  if (auto* knob = _handle.Get()) knob->SetAnchoredPosition({_startPos.x, _startPos.y});
  _newPos = {};
  SendValueToControl({});
  _controlPath = movement;
  if (auto* base = _parent.Get()) base->GetGameObject().SetActive(false);
}

void ScreenJoystick::SendValueToControl(Vector2 value) const {
  Input::InputSystem::Get().SetOnScreenValue(_controlPath, value);
}

}  // namespace Ostrelvane::UI
