#pragma once
#include <functional>

#include "platform/engine/Event.h"
#include "platform/engine/MathTypes.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Ostrelvane {

// The pointer events an event trigger entry can answer.
enum class EventTriggerType : int32_t { PointerDown = 0, PointerUp = 1, PointerClick = 2, PointerHold = 3 };

class EventExtensions {
 public:
  // Adds an entry that runs the action on that event of the trigger (popups close on a click on
  // their background this way). The token removes it.
  static Engine::Event<const Gui::PointerEventData&>::Token AddEventTrigger(
      Gui::PointerListener& eventTrigger, std::function<void()> action, EventTriggerType triggerType);
  static void RemoveAllEventTrigger(Gui::PointerListener& eventTrigger);
};

class RectTransformExtensions {
 public:
  // The anchored position that puts `to`'s pivot over the centre of `from`, as of the last
  // layout pass (both rectangles placed on screen).
  [[nodiscard]] static Engine::Vector2 SwitchToRectTransform(const Gui::RectTransform& from,
                                                             const Gui::RectTransform& to);
};

class ScrollRectExtensions {
 public:
  // True when the child's anchored y lies strictly inside the viewport's span of the content,
  // shrunk by the margin on both ends.
  [[nodiscard]] static bool IsInScrollRect(const Gui::ScrollRect& scroll, const Gui::RectTransform& child,
                                           float margin);
};

}  // namespace Ostrelvane
