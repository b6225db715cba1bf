#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/RawInput.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class GameObject;
}

namespace Gui {

class Canvas;
class Graphic;
class IPointerTarget;

// The UI's frame work, plugged into the runtime's hooks the first time a canvas is enabled:
//  - frame start: the screen size is read, the layout is refreshed and the device's pointer
//    events are routed to the topmost hit (press, hold, release, click, drag);
//  - late update (after animations): the layout is refreshed;
//  - render (between the world and the present): the draw list is rebuilt and handed to the
//    renderer.
// Main thread only. Nothing here allocates once the lists have grown to the UI's size.
class UiSystem {
 public:
  static void EnsureInstalled();

  // Lays out every enabled canvas now (rectangles, draw order, hit regions).
  static void Refresh();
  // The topmost graphic that takes hits at a screen point (pixels, y down), or null. A canvas
  // group that does not block raycasts and a clipping mask are respected.
  [[nodiscard]] static Engine::GameObject* Raycast(Engine::Vector2 screen);
  // The first handler of the event bits on the object or its ancestors.
  [[nodiscard]] static IPointerTarget* FindHandler(Engine::GameObject* go, uint32_t bits);
  // The draw list as of the last render hook (or BuildDrawList).
  static const DrawList& BuildDrawList();
  [[nodiscard]] static const DrawList& Draw();

  // Screen point (pixels, y down) of a UI object's rectangle centre, from the last layout.
  [[nodiscard]] static Engine::Vector2 ScreenCenterOf(const Engine::GameObject& go);
  // Screen pixels per canvas unit at the object (its canvas's scale times transform scales).
  [[nodiscard]] static float ScaleAt(const Engine::GameObject& go);

  // The primary pointer (id 0) in the current frame.
  struct PointerState {
    bool down = false;  // pressed this frame
    bool up = false;    // released this frame
    bool held = false;  // currently pressed
    Engine::Vector2 position;
    Engine::Ref<Engine::GameObject> pressHit;  // what the press of this frame hit (null: nothing)
  };
  [[nodiscard]] static const PointerState& Primary() noexcept;

  // Processes one device pointer event now (the frame-start hook calls it for each event).
  static void RoutePointer(Engine::RawInputEvent::Kind kind, int32_t pointerId, Engine::Vector2 position);
};

}  // namespace Gui
