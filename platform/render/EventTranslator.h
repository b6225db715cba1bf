#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"

union SDL_Event;
struct _SDL_GameController;

namespace Render {

// Turns SDL events into Engine::RawInputEvents pushed to Engine::RawInput::Get():
//  - keys by SDL key name, without auto-repeat; typed text;
//  - the left mouse button and mouse motion as pointer 0, in window pixels, y down; touches as
//    pointers too, each finger taking the lowest free pointer id (so the first finger is 0), with
//    the mouse events SDL synthesises from touches dropped;
//  - game controllers: opened when added (closed when removed), axes scaled to -1..1 under SDL's
//    names ("leftx", "lefttrigger"), buttons by SDL's names ("a", "start");
//  - the window's close request as Quit (the app decides what to do with it).
// Main thread only.
class EventTranslator {
 public:
  EventTranslator() = default;
  ~EventTranslator();
  EventTranslator(const EventTranslator&) = delete;  // owns opened controllers
  EventTranslator& operator=(const EventTranslator&) = delete;

  // windowSize turns a touch's normalised position into pixels.
  void Translate(const SDL_Event& e, Engine::Vector2 windowSize);
  void CloseControllers();

  [[nodiscard]] static float AxisValue(int16_t raw) noexcept;

 private:
  int32_t FingerPointer(int64_t finger, bool down, bool up);

  std::vector<std::pair<int64_t, int32_t>> _fingers;                   // SDL finger id -> pointer id
  std::vector<std::pair<int32_t, _SDL_GameController*>> _controllers;  // joystick instance -> controller
};

}  // namespace Render
