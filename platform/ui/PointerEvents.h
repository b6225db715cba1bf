#pragma once
#include <cstdint>

#include "platform/engine/MathTypes.h"

namespace Engine {
class GameObject;
}

namespace Gui {

// One pointer event as the UI delivers it. Positions are screen pixels, origin top left, y down
// (as the device reports them).
struct PointerEventData {
  int32_t pointerId = 0;
  Engine::Vector2 position;
  Engine::Vector2 pressPosition;
  Engine::Vector2 delta;              // since the last move delivered
  float holdSeconds = 0;              // real seconds since the press
  Engine::GameObject* hit = nullptr;  // the topmost graphic under the pointer at this event
};

// Implemented by components that take pointer events. The UI sends each event to the first
// component on the hit object or its ancestors whose Handles() includes the event's bit, so a
// label inside a button passes the click to the button, and a full-panel image that handles
// nothing swallows it. Events arrive on the main thread during the frame-start phase; a handler
// may create, activate, deactivate and destroy objects (destruction is deferred).
class IPointerTarget {
 public:
  enum Bits : uint32_t { Down = 1, Up = 2, Click = 4, Hold = 8, Drag = 16 };
  virtual ~IPointerTarget() = default;
  [[nodiscard]] virtual uint32_t Handles() const noexcept = 0;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Down and up on the same handler without a drag in between.
  virtual void OnPointerClick(const PointerEventData&) {}
  // Every frame while held, after the frame of the press.
  virtual void OnPointerHold(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace Gui
