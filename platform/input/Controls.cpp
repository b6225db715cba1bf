/*
 * Builds the fixed table of bindable controls and translates between its indices, binding paths
 * and SDL names. The table is made on first use and not changed afterwards, so a ControlId stays
 * valid for the whole run. Each lookup is a linear scan that returns the first match, which makes
 * the table's order part of the result.
 */
#include "platform/input/Controls.h"

#include <algorithm>
#include <cctype>

namespace Input {
namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts matter too: std::tolower is undefined for a negative char.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Ids follow the order of insertion: letters 0 to 25, digits 26 to 35, named keys from 36
// ("space"), then the gamepad from 51 ("leftStick"). Inserting an entry shifts the ids of all that
// follow, so an id should not outlive the run; PathOf gives a form that can.
std::vector<ControlInfo> BuildControls() {
  std::vector<ControlInfo> c;
  auto key = [&](std::string name, std::string sdl) {
    c.push_back({DeviceKind::Keyboard, std::move(name), ControlKind::Button, std::move(sdl), ""});
  };
  for (char ch = 'a'; ch <= 'z'; ++ch)
    key(std::string(1, ch), std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))));
  for (char ch = '0'; ch <= '9'; ++ch) key(std::string(1, ch), std::string(1, ch));
  const std::pair<const char*, const char*> keys[] = {
      {"space", "Space"},
      {"enter", "Return"},
      {"escape", "Escape"},
      {"tab", "Tab"},
      {"backspace", "Backspace"},
      {"leftShift", "Left Shift"},
      {"rightShift", "Right Shift"},
      {"leftCtrl", "Left Ctrl"},
      {"rightCtrl", "Right Ctrl"},
      {"leftAlt", "Left Alt"},
      {"rightAlt", "Right Alt"},
      {"upArrow", "Up"},
      {"downArrow", "Down"},
      {"leftArrow", "Left"},
      {"rightArrow", "Right"},
  };
  for (const auto& [name, sdl] : keys) key(name, sdl);

  // The sticks must stay ahead of the buttons. The SDL name of leftStickPress is "leftstick",
  // which equals "leftStick" when case is ignored, so with the buttons first FindControl would
  // return the press for "<Gamepad>/leftStick".
  c.push_back({DeviceKind::Gamepad, "leftStick", ControlKind::Stick, "leftx", "lefty"});
  c.push_back({DeviceKind::Gamepad, "rightStick", ControlKind::Stick, "rightx", "righty"});
  c.push_back({DeviceKind::Gamepad, "leftTrigger", ControlKind::Axis, "lefttrigger", ""});
  c.push_back({DeviceKind::Gamepad, "rightTrigger", ControlKind::Axis, "righttrigger", ""});
  const std::pair<const char*, const char*> buttons[] = {
      {"buttonSouth", "a"},
      {"buttonEast", "b"},
      {"buttonWest", "x"},
      {"buttonNorth", "y"},
      {"start", "start"},
      {"select", "back"},
      {"leftShoulder", "leftshoulder"},
      {"rightShoulder", "rightshoulder"},
      {"leftStickPress", "leftstick"},
      {"rightStickPress", "rightstick"},
      {"dpad/up", "dpup"},
      {"dpad/down", "dpdown"},
      {"dpad/left", "dpleft"},
      {"dpad/right", "dpright"},
  };
  for (const auto& [name, sdl] : buttons)
    c.push_back({DeviceKind::Gamepad, name, ControlKind::Button, sdl, ""});
  return c;
}

const char* DeviceName(DeviceKind d) {
  return d == DeviceKind::Keyboard ? "Keyboard" : "Gamepad";
}

}  // namespace

const std::vector<ControlInfo>& AllControls() {
  static const std::vector<ControlInfo> controls = BuildControls();
  return controls;
}

std::optional<ControlId> FindControl(std::string_view path) {
  if (path.empty() || path.front() != '<') return std::nullopt;
  // The first ">/" ends the device, so a name may hold a slash itself: "<Gamepad>/dpad/up" splits
  // into "Gamepad" and "dpad/up".
  const size_t close = path.find(">/");
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view device = path.substr(1, close - 1);
  const std::string_view name = path.substr(close + 2);
  const auto& all = AllControls();
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& c = all[i];
    if (!SameText(device, DeviceName(c.device))) continue;
    const bool sdlAlias =
        c.device == DeviceKind::Gamepad && c.kind == ControlKind::Button && SameText(name, c.sdl);
    if (SameText(name, c.name) || sdlAlias) return static_cast<ControlId>(i);
  }
  return std::nullopt;
}

// Undoes aliases and case: the id found for "<gamepad>/A" comes back as "<Gamepad>/buttonSouth".
std::string PathOf(ControlId id) {
  const auto& c = Info(id);
  return std::string("<") + DeviceName(c.device) + ">/" + c.name;
}

// The device test is needed because SDL names repeat across devices: "a" is also the SDL name of
// buttonSouth.
std::optional<ControlId> KeyOfSdlName(std::string_view sdlKey) {
  const auto& all = AllControls();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].device == DeviceKind::Keyboard && SameText(all[i].sdl, sdlKey))
      return static_cast<ControlId>(i);
  return std::nullopt;
}

// Unlike the other lookups this one is case-sensitive. "leftx" and "lefty" both give leftStick,
// "leftstick" gives leftStickPress. The test for an empty sdlY keeps an empty name from matching a
// control that has no y axis.
std::optional<ControlId> GamepadControlOfSdlName(std::string_view sdlName) {
  const auto& all = AllControls();
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& c = all[i];
    if (c.device == DeviceKind::Gamepad && (c.sdl == sdlName || (!c.sdlY.empty() && c.sdlY == sdlName)))
      return static_cast<ControlId>(i);
  }
  return std::nullopt;
}

}  // namespace Input
