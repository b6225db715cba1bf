/*
 * Raises the click last, because a handler may destroy the button.
 */
#include "platform/ui/Button.h"

namespace Gui {

bool Button::Press() {
  if (!IsInteractable()) return false;
  _onClick.Raise();
  return true;
}

}  // namespace Gui
