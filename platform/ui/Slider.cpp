/*
 * Keeps a value within its bounds and shows it through the anchors of a fill and a handle. A press
 * or drag becomes a fraction of the slider's rectangle, then a value, and passes through SetValue,
 * which redraws before it raises the change event.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Gui {
using Engine::Vector2;

float Slider::NormalizedValue() const noexcept {
  // Equal bounds would divide by zero below. Otherwise, bounds of 10 and 20 with a value of 15
  // give 0.5.
  if (_maxValue == _minValue) return 0;
  return Engine::Mathf::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float t) {
  SetValue(_minValue + (_maxValue - _minValue) * Engine::Mathf::Clamp01(t));
}

void Slider::SetValue(float v, bool notify) {
  // The bounds may be given in descending order, so they are sorted before clamping.
  float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
  v = Engine::Mathf::Clamp(v, lo, hi);
  if (_wholeNumbers) v = std::round(v);
  // An unchanged value neither redraws nor notifies, so a drag that stays within one whole number
  // raises no events.
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) _onValueChanged.Raise(v);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  // Reversed directions fill from the far edge: at t = 0.25, RightToLeft anchors the fill from
  // 0.75 to 1 and the handle at 0.75.
  bool reverse = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
  if (auto* fill = _fillRect.Get()) {
    Vector2 mn = fill->AnchorMin(), mx = fill->AnchorMax();
    (axis == 0 ? mn.x : mn.y) = reverse ? 1 - t : 0;
    (axis == 0 ? mx.x : mx.y) = reverse ? 1 : t;
    fill->SetAnchorMin(mn);
    fill->SetAnchorMax(mx);
  }
  if (auto* handle = _handleRect.Get()) {
    Vector2 mn = handle->AnchorMin(), mx = handle->AnchorMax();
    float at = reverse ? 1 - t : t;
    (axis == 0 ? mn.x : mn.y) = at;
    (axis == 0 ? mx.x : mx.y) = at;
    handle->SetAnchorMin(mn);
    handle->SetAnchorMax(mx);
  }
}

void Slider::SetFromPointer(Vector2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (rt == nullptr || !IsInteractable()) return;
  Engine::Rect r = rt->ScreenRect();
  // The pointer's y runs opposite to that of the screen rectangle, so it is flipped before the two
  // are compared.
  Vector2 p{screen.x, Screen::Size().y - screen.y};
  // A rectangle without extent along the axis leaves t at 0, the minimum. With x = 100 and width =
  // 200, a pointer at 150 gives 0.25 for LeftToRight and 0.75 for RightToLeft.
  float t = 0;
  switch (_direction) {
    case SliderDirection::LeftToRight:
      t = r.width > 0 ? (p.x - r.x) / r.width : 0;
      break;
    case SliderDirection::RightToLeft:
      t = r.width > 0 ? 1 - (p.x - r.x) / r.width : 0;
      break;
    case SliderDirection::BottomToTop:
      t = r.height > 0 ? (p.y - r.y) / r.height : 0;
      break;
    case SliderDirection::TopToBottom:
      t = r.height > 0 ? 1 - (p.y - r.y) / r.height : 0;
      break;
  }
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  SetFromPointer(e.position);
}

}  // namespace Gui
