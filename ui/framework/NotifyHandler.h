#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/NotifyObject.h"

namespace Ostrelvane::UI {

// Base of every badge: registers with the screen's INotifyManager and re-evaluates in Notify when
// the topic is All or its own. Everything forwards to the graphic and does nothing without one.
class NotifyHandler : public Engine::Component, public INotifyListener {
 public:
  void Notify(NotifyType /*type*/) override {}
  void Set(RedDotType type);
  void Show(bool show);
  [[nodiscard]] bool IsShow() const;
  void SetNum(int32_t num);
  void SetNotifyObject(NotifyObject* notifyObject) { _notifyObject = notifyObject; }

  Engine::Ref<NotifyObject> _notifyObject;
};

}  // namespace Ostrelvane::UI
