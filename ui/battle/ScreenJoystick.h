#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace Ostrelvane::UI {

// The battle's floating thumb stick. Its own rectangle is the touch area: the base ring appears
// where the first finger lands and the knob follows the drag within _movementRange. It drives the
// gamepad's left stick with a direction only (length 1, or (0, 0) at rest), so the character
// always walks at full speed.
class ScreenJoystick : public Engine::Component, public Gui::IPointerTarget {
 public:
  static constexpr const char* movement = "<Gamepad>/leftStick";
  static constexpr float DEAD_ZONE = 1e-5f;

  [[nodiscard]] const std::string& controlPathInternal() const noexcept { return _controlPath; }
  void controlPathInternal(std::string path) { _controlPath = std::move(path); }

  [[nodiscard]] int32_t touchCount() const noexcept { return _touchCount; }
  [[nodiscard]] Engine::Vector2 pointerDownPos() const noexcept { return _pointerDownPos; }
  [[nodiscard]] Engine::Vector2 newPos() const noexcept { return _newPos; }
  [[nodiscard]] Engine::Vector3 startPos() const noexcept { return _startPos; }

  void Start() override;
  void OnDisable() override;
  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up | Drag; }
  void OnPointerDown(const Gui::PointerEventData& e) override;
  void OnPointerUp(const Gui::PointerEventData& e) override;
  void OnDrag(const Gui::PointerEventData& e) override;

  // Template fields.
  float _movementRange = 50;
  Engine::Ref<Gui::RectTransform> _parent;  // the base ring
  Engine::Ref<Gui::RectTransform> _handle;  // the knob, a child of the base

 private:
  // A screen point (pixels, y down) measured from the base's anchor in the touch area; (0, 0)
  // when the area has no size on screen.
  [[nodiscard]] Engine::Vector2 ScreenToBase(Engine::Vector2 screen) const;
  void SendValueToControl(Engine::Vector2 value) const;
  void Release();

  std::string _controlPath;
  int32_t _touchCount = 0;
  Engine::Vector3 _startPos;
  Engine::Vector2 _pointerDownPos;
  Engine::Vector2 _newPos;
  Engine::Ref<Gui::RectTransform> _baseRect;
};

}  // namespace Ostrelvane::UI
