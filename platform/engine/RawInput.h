#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Engine {

// Device input of one frame, before any action mapping. The window (SDL) or the headless driver
// pushes events; at the start of each frame the engine makes the events pushed since the last
// frame current, and input consumers (actions, UI pointer routing) read them during that frame.
struct RawInputEvent {
  enum class Kind : int32_t {
    KeyDown,
    KeyUp,  // key: SDL key name ("A", "Space", "Escape", "Left")
    PointerDown,
    PointerMove,
    PointerUp,    // pointer: id (0 mouse or first touch), position in screen pixels, y down
    GamepadAxis,  // control: "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"; value -1..1
    GamepadButtonDown,
    GamepadButtonUp,  // control: SDL game controller button name ("a", "b", "start")
    GamepadAdded,
    GamepadRemoved,
    Text,  // text: UTF-8 typed text
    Quit,
  };
  Kind kind = Kind::KeyDown;
  std::string key;  // key or control name
  int32_t pointerId = 0;
  int32_t device = 0;  // gamepad instance
  Vector2 position;    // screen pixels, origin top-left
  float value = 0;
  std::string text;
};

class RawInput {
 public:
  // The input of the current runtime (or of no runtime).
  static RawInput& Get();

  void Push(RawInputEvent e) { _pending.push_back(std::move(e)); }
  // Called by the engine at the start of a frame.
  void BeginFrame() {
    _current.swap(_pending);
    _pending.clear();
  }
  [[nodiscard]] const std::vector<RawInputEvent>& Events() const noexcept { return _current; }
  void Reset() {
    _pending.clear();
    _current.clear();
  }

 private:
  std::vector<RawInputEvent> _pending;
  std::vector<RawInputEvent> _current;
};

}  // namespace Engine
