#pragma once
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/RawInput.h"
#include "platform/input/Controls.h"

namespace Input {

// The present value of every control, from device events and on-screen controls. A control read
// by a binding answers for every device of its kind at once: the keyboard, every gamepad and the
// on-screen controls that feed the same path; the most actuated one wins.
class ControlState {
 public:
  // What one event changed: one control, or every control of a device kind (a gamepad removed).
  struct Change {
    std::optional<ControlId> control;
    DeviceKind device = DeviceKind::Keyboard;
  };

  // The change an event made, or nullopt when it changed nothing a binding can read (an unknown
  // key, a repeated key-down, a pointer event).
  std::optional<Change> Apply(const Engine::RawInputEvent& e);
  // Sets the value an on-screen control feeds into a control; x alone for buttons and axes.
  void SetOnScreen(ControlId id, Engine::Vector2 value);

  // 0..1 for buttons and axes; for a stick its magnitude.
  [[nodiscard]] float ReadFloat(ControlId id) const;
  // For a stick its vector; for a button or axis (value, 0).
  [[nodiscard]] Engine::Vector2 ReadVector(ControlId id) const;

 private:
  struct Gamepad {
    std::unordered_map<std::string, float> axes;
    std::unordered_map<std::string, bool> buttons;
  };

  [[nodiscard]] Engine::Vector2 ReadGamepad(const Gamepad& pad, const ControlInfo& c) const;

  std::vector<bool> _keys = std::vector<bool>(AllControls().size());
  std::map<int32_t, Gamepad> _gamepads;
  std::unordered_map<ControlId, Engine::Vector2> _onScreen;
};

}  // namespace Input
