#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Gui {

class Graphic;

// Base of the widgets a player operates. Interactable when its own flag is set and every canvas
// group above allows it; its target graphic is tinted by state (normal, pressed, disabled).
class Selectable : public Engine::Component, public IPointerTarget {
 public:
  [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
  void SetInteractable(bool on) noexcept { _interactable = on; }
  // Own flag, canvas groups above, and active and enabled.
  [[nodiscard]] bool IsInteractable() const;
  [[nodiscard]] bool IsPressed() const noexcept { return _pressed; }

  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override;
  void OnDisable() override { _pressed = false; }
  void LateUpdate() override;

  bool _interactable = true;
  Engine::Ref<Graphic> _targetGraphic;
  Engine::Color _normalColor{1, 1, 1, 1};
  Engine::Color _pressedColor{0.78f, 0.78f, 0.78f, 1};
  Engine::Color _disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

 private:
  bool _pressed = false;
};

}  // namespace Gui
