#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Input {

enum class DeviceKind : int32_t { Keyboard, Gamepad };
enum class ControlKind : int32_t {
  Button,  // 0 or 1 (keys, gamepad buttons)
  Axis,    // 0..1 (gamepad triggers)
  Stick,   // a 2D vector inside the unit circle, y up
};

// One control that bindings can name, as "<Keyboard>/leftShift" or "<Gamepad>/leftStick".
// Gamepad controls are read from SDL game controller names (sdl, and sdlY for a stick's y axis);
// keys from SDL key names. Gamepad buttons also answer to their SDL name ("<Gamepad>/a").
struct ControlInfo {
  DeviceKind device;
  std::string name;
  ControlKind kind;
  std::string sdl;
  std::string sdlY;
};

using ControlId = int32_t;

// Every known control; a ControlId indexes this list.
[[nodiscard]] const std::vector<ControlInfo>& AllControls();
[[nodiscard]] inline const ControlInfo& Info(ControlId id) {
  return AllControls()[static_cast<size_t>(id)];
}
// The control of a binding path, matched without regard to case; nullopt for anything unknown.
[[nodiscard]] std::optional<ControlId> FindControl(std::string_view path);
// The path of a control in its canonical spelling.
[[nodiscard]] std::string PathOf(ControlId id);
// The key control of an SDL key name ("Left Shift"), or nullopt for keys no binding can name.
[[nodiscard]] std::optional<ControlId> KeyOfSdlName(std::string_view sdlKey);
// The gamepad control fed by an SDL axis or button name ("lefty" feeds leftStick).
[[nodiscard]] std::optional<ControlId> GamepadControlOfSdlName(std::string_view sdlName);

}  // namespace Input
