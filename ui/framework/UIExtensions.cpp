/*
 * Helpers for pointer events, rectangles and scroll views that keep no state of their own. Event
 * triggers are mapped onto the listener's own events, and the two geometry helpers only compute an
 * answer and move nothing.
 */
#include "ui/framework/UIExtensions.h"

namespace Ostrelvane {

namespace {
Engine::Event<const Gui::PointerEventData&>& EventOf(Gui::PointerListener& l, EventTriggerType type) {
  switch (type) {
    case EventTriggerType::PointerDown:
      return l.Down();
    case EventTriggerType::PointerUp:
      return l.Up();
    case EventTriggerType::PointerHold:
      return l.Held();
    case EventTriggerType::PointerClick:
      break;
  }
  // Clicks arrive here through the break, as would a value outside the enum.
  return l.Clicked();
}
}  // namespace

Engine::Event<const Gui::PointerEventData&>::Token EventExtensions::AddEventTrigger(
    Gui::PointerListener& eventTrigger, std::function<void()> action, EventTriggerType triggerType) {
  return EventOf(eventTrigger, triggerType)
      .Subscribe([action = std::move(action)](const Gui::PointerEventData&) {
        // Calling an empty std::function throws, so an entry without an action does nothing.
        if (action) action();
      });
}

// Clears the listener's events themselves, so it needs no tokens and is not limited to entries
// made by AddEventTrigger.
void EventExtensions::RemoveAllEventTrigger(Gui::PointerListener& eventTrigger) {
  for (auto type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                    EventTriggerType::PointerClick, EventTriggerType::PointerHold})
    EventOf(eventTrigger, type).Clear();
}

Engine::Vector2 RectTransformExtensions::SwitchToRectTransform(const Gui::RectTransform& from,
                                                               const Gui::RectTransform& to) {
  const Engine::Rect target = from.ScreenRect();
  const Engine::Rect own = to.ScreenRect();
  const Engine::Vector2 pivot = to.Pivot();
  // The pivot is a fraction of the rectangle: x 100, width 200 and pivot 0.25 put it at 150.
  const Engine::Vector2 ownPivot{own.x + own.width * pivot.x, own.y + own.height * pivot.y};
  const Engine::Vector2 deltaPixels = target.Center() - ownPivot;
  // Screen pixels to the canvas units of `to`'s anchored position.
  const Engine::Vector2 size = to.Size();
  // Pixels per canvas unit: 200 pixels for a size of 100 gives 2, so a 50 pixel gap becomes 25
  // units. An empty rectangle falls back to 1, which avoids dividing by zero.
  const float sx = size.x > 0 && own.width > 0 ? own.width / size.x : 1.0f;
  const float sy = size.y > 0 && own.height > 0 ? own.height / size.y : 1.0f;
  return to.AnchoredPosition() + Engine::Vector2{deltaPixels.x / sx, deltaPixels.y / sy};
}

bool ScrollRectExtensions::IsInScrollRect(const Gui::ScrollRect& scroll, const Gui::RectTransform& child,
                                          float margin) {
  const Gui::RectTransform* content = scroll.Content();
  const Gui::RectTransform* viewport = scroll.Viewport();
  if (content == nullptr || viewport == nullptr) return false;
  const float contentY = content->AnchoredPosition().y;
  const float viewportHeight = viewport->Size().y;
  const float y = child.AnchoredPosition().y;
  // With content y 300, viewport height 400 and margin 50, y must lie between -650 and -350, both
  // excluded. A margin of half the height or more leaves no y that passes.
  return y > -contentY - viewportHeight + margin && y < -contentY - margin;
}

}  // namespace Ostrelvane
