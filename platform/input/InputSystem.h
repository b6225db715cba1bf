#pragma once
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/input/ControlState.h"

namespace Input {

class ActionAsset;
class ActionMap;

// Feeds device input to the enabled action maps. The engine calls Update once a frame, after
// RawInput::BeginFrame: it takes that frame's RawInput events in order and, after each one,
// re-reads the actions bound to the control it changed, so a press and release within one frame
// are both reported. Every action callback runs inside Update (or inside ActionMap::Disable).
//
// On-screen controls (the UI's virtual stick and buttons) feed the same actions by naming the
// control they stand for ("<Gamepad>/leftStick", "<Keyboard>/space"); their values are read like
// another device of that kind. The UI must set a control back to zero when it is released or
// hidden. Main thread only.
class InputSystem {
 public:
  InputSystem() = default;
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;  // maps point at their system
  InputSystem& operator=(const InputSystem&) = delete;

  // The current runtime's system, fed by that runtime's device input; tests may make their own.
  static InputSystem& Get();

  void Update();

  // Sets an on-screen control's value, applied at the start of the next Update. False (and
  // nothing set) for an unknown path, or a vector for a control that is not a stick.
  bool SetOnScreenValue(std::string_view controlPath, float value);
  bool SetOnScreenValue(std::string_view controlPath, Engine::Vector2 value);

  [[nodiscard]] const ControlState& Controls() const noexcept { return _state; }

 private:
  friend class ActionMap;
  friend class ActionAsset;

  void Register(ActionMap& map);
  void Unregister(ActionMap& map);
  void Dispatch(const ControlState::Change& change);

  ControlState _state;
  std::vector<ActionAsset*> _assets;  // every asset fed by this system
  std::vector<ActionMap*> _maps;      // the enabled maps, in order of enabling
  std::vector<std::pair<ControlId, Engine::Vector2>> _onScreenPending;
  // Update's and Dispatch's copies, kept for their room. Dispatch runs only from Update, after
  // the first walk, and neither runs again from inside a handler.
  std::vector<ActionMap*> _walk;
  std::vector<std::pair<ControlId, Engine::Vector2>> _onScreenWalk;
};

}  // namespace Input
