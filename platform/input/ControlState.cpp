/*
 * Stores the latest value of each key, gamepad axis, gamepad button and on-screen control, and
 * merges them when a control is read. Apply records a device event and reports a change only if
 * the stored value differs, while SetOnScreen records without comparing. ReadVector does the
 * merging, and ReadFloat reduces its result to one number. Dead zones and unit limits are applied
 * on reading, not on storing.
 */
#include "platform/input/ControlState.h"

#include <algorithm>

namespace Input {
namespace {

// A resting stick is never exactly centred; without a dead zone its noise would move the player
// and turn its facing. Values between the bounds are rescaled to 0..1.
constexpr float STICK_DEAD_MIN = 0.125f;
constexpr float STICK_DEAD_MAX = 0.925f;

// Rescales the length and keeps the direction: (0.525, 0) lies 0.4 into the 0.8 between the bounds
// and becomes (0.5, 0), while any length from 0.925 up becomes 1. The early return also keeps a
// zero length out of the division.
Engine::Vector2 DeadZone(Engine::Vector2 v) {
  const float m = v.Magnitude();
  if (m < STICK_DEAD_MIN) return {};
  const float scaled = (std::min(m, STICK_DEAD_MAX) - STICK_DEAD_MIN) / (STICK_DEAD_MAX - STICK_DEAD_MIN);
  return v * (scaled / m);
}

Engine::Vector2 ClampToUnit(Engine::Vector2 v) {
  const float m = v.Magnitude();
  return m > 1 ? v / m : v;
}

// A tie keeps a, so of equally actuated gamepads the one with the lowest device id wins, and an
// on-screen value must be strictly stronger to replace a device's.
Engine::Vector2 Stronger(Engine::Vector2 a, Engine::Vector2 b) {
  return b.SqrMagnitude() > a.SqrMagnitude() ? b : a;
}

}  // namespace

std::optional<ControlState::Change> ControlState::Apply(const Engine::RawInputEvent& e) {
  using Kind = Engine::RawInputEvent::Kind;
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      auto id = KeyOfSdlName(e.key);
      if (!id) return std::nullopt;
      const bool down = e.kind == Kind::KeyDown;
      if (_keys[static_cast<size_t>(*id)] == down) return std::nullopt;  // key repeat
      _keys[static_cast<size_t>(*id)] = down;
      return Change{id, DeviceKind::Keyboard};
    }
    case Kind::GamepadAxis:
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp: {
      auto id = GamepadControlOfSdlName(e.key);
      if (!id) return std::nullopt;
      // Creates the pad when one of its events comes before its GamepadAdded.
      Gamepad& pad = _gamepads[e.device];
      if (e.kind == Kind::GamepadAxis) {
        const float v = std::clamp(e.value, -1.0f, 1.0f);
        // Kept by SDL name rather than by control, so that leftx and lefty stay apart although
        // both report leftStick. An axis's first event is reported even at 0, having no earlier
        // value to equal.
        auto [it, added] = pad.axes.try_emplace(e.key, v);
        if (!added && it->second == v) return std::nullopt;
        it->second = v;
      } else {
        const bool down = e.kind == Kind::GamepadButtonDown;
        auto [it, added] = pad.buttons.try_emplace(e.key, down);
        if (!added && it->second == down) return std::nullopt;
        it->second = down;
      }
      return Change{id, DeviceKind::Gamepad};
    }
    case Kind::GamepadAdded:
      _gamepads[e.device];
      return std::nullopt;
    case Kind::GamepadRemoved:
      if (_gamepads.erase(e.device) == 0) return std::nullopt;
      // Everything the pad held went with it, so no single control is named: any gamepad control
      // may read differently now.
      return Change{std::nullopt, DeviceKind::Gamepad};
    default:
      return std::nullopt;
  }
}

void ControlState::SetOnScreen(ControlId id, Engine::Vector2 value) {
  _onScreen[id] = value;
}

Engine::Vector2 ControlState::ReadGamepad(const Gamepad& pad, const ControlInfo& c) const {
  auto axis = [&](const std::string& name) {
    auto it = pad.axes.find(name);
    return it == pad.axes.end() ? 0.0f : it->second;
  };
  switch (c.kind) {
    case ControlKind::Stick:
      // SDL's y grows downwards; a stick pushed up reads as y up.
      return DeadZone({axis(c.sdl), -axis(c.sdlY)});
    case ControlKind::Axis:
      return {std::clamp(axis(c.sdl), 0.0f, 1.0f), 0};
    case ControlKind::Button: {
      auto it = pad.buttons.find(c.sdl);
      return {it != pad.buttons.end() && it->second ? 1.0f : 0.0f, 0};
    }
  }
  return {};
}

Engine::Vector2 ControlState::ReadVector(ControlId id) const {
  const ControlInfo& c = Info(id);
  Engine::Vector2 best;
  if (c.device == DeviceKind::Keyboard) {
    best = {_keys[static_cast<size_t>(id)] ? 1.0f : 0.0f, 0};
  } else {
    for (const auto& [device, pad] : _gamepads) best = Stronger(best, ReadGamepad(pad, c));
  }
  if (auto it = _onScreen.find(id); it != _onScreen.end()) {
    // An on-screen stick skips the dead zone and is only shortened to the unit circle: (3, 4)
    // reads as (0.6, 0.8).
    Engine::Vector2 v = ClampToUnit(it->second);
    if (c.kind != ControlKind::Stick) v = {std::clamp(v.x, 0.0f, 1.0f), 0};
    best = Stronger(best, v);
  }
  return best;
}

float ControlState::ReadFloat(ControlId id) const {
  const Engine::Vector2 v = ReadVector(id);
  return Info(id).kind == ControlKind::Stick ? v.Magnitude() : v.x;
}

}  // namespace Input
