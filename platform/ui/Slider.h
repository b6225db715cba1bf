#pragma once
#include <cstdint>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace Gui {

class RectTransform;

enum class SliderDirection : int32_t { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill rectangle and a handle whose anchors
// follow the normalised value; a press or a drag over it sets the value at the pointer.
class Slider : public Selectable {
 public:
  [[nodiscard]] float Value() const noexcept { return _value; }
  void SetValue(float v, bool notify = true);
  [[nodiscard]] float NormalizedValue() const noexcept;
  void SetNormalizedValue(float t);
  Engine::Event<float>& OnValueChanged() noexcept { return _onValueChanged; }

  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up | Drag; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void Awake() override { UpdateVisuals(); }

  float _minValue = 0;
  float _maxValue = 1;
  float _value = 0;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Engine::Ref<RectTransform> _fillRect;
  Engine::Ref<RectTransform> _handleRect;

 private:
  void SetFromPointer(Engine::Vector2 screen);
  void UpdateVisuals();
  Engine::Event<float> _onValueChanged;
};

}  // namespace Gui
