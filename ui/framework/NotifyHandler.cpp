/*
 * Passes badge calls on to the NotifyObject, read from its Ref on each call; without one, IsShow
 * answers false.
 */
#include "ui/framework/NotifyHandler.h"

namespace Ostrelvane::UI {

void NotifyHandler::Set(RedDotType type) {
  if (auto* o = _notifyObject.Get()) o->Set(type);
}
void NotifyHandler::Show(bool show) {
  if (auto* o = _notifyObject.Get()) o->Show(show);
}
bool NotifyHandler::IsShow() const {
  auto* o = _notifyObject.Get();
  return o != nullptr && o->IsShow();
}
void NotifyHandler::SetNum(int32_t num) {
  if (auto* o = _notifyObject.Get()) o->SetNum(num);
}

}  // namespace Ostrelvane::UI
