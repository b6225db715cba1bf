#pragma once
#include "platform/ui/Toggle.h"

namespace Gui {

// A list entry that opens and closes at a touch: a toggle of its own (never in a group) whose
// value is whether the entry is open. The entry's owner lays it out open or closed when the value
// changes.
class AccordionElement : public Toggle {
 public:
  [[nodiscard]] bool IsOpen() const noexcept { return IsOn(); }
  void SetOpen(bool open, bool notify = true) { SetIsOn(open, notify); }
};

}  // namespace Gui
