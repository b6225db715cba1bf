#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"

namespace Ostrelvane {

// Topic of a badge refresh.
enum class NotifyType : int32_t {
  None = 0,
  All = 1,
  Currency = 2,
  Patrol = 3,
  Mail = 4,
  Notice = 5,
  Attendance = 6,
  GrowthFund = 7
};

class INotifyListener {
 public:
  virtual ~INotifyListener() = default;
  // Called on the main thread by UpdateNotify; the listener re-evaluates itself when the topic
  // concerns it. It may register or unregister listeners; that takes effect for the next refresh.
  virtual void Notify(NotifyType type) = 0;
};

class INotifyManager {
 public:
  virtual ~INotifyManager() = default;
  virtual void Register(INotifyListener* listener) = 0;
  virtual void Register(const std::vector<INotifyListener*>& listeners) = 0;
  virtual void UnRegister(INotifyListener* listener) = 0;
  virtual void UnRegister(const std::vector<INotifyListener*>& listeners) = 0;
  virtual void UpdateNotify(NotifyType type) = 0;
};

// Takes the listener out of an owner's list and out of the registry (when there is one): a list
// row's badge leaves both before the row may be destroyed, so no stale pointer is registered later.
void Forget(std::vector<INotifyListener*>& listeners, INotifyListener* listener, INotifyManager* manager);

// The badge registry the lobby owns and hands to its screens. Listeners are called in
// registration order. A listener that is a scene component and was destroyed without
// unregistering is skipped and dropped, never called. Main thread only.
class NotifyManager : public INotifyManager {
 public:
  void Initialize() {}
  void Register(INotifyListener* listener) override;
  void Register(const std::vector<INotifyListener*>& listeners) override;
  void UnRegister(INotifyListener* listener) override;
  void UnRegister(const std::vector<INotifyListener*>& listeners) override;
  void UpdateNotify(NotifyType type) override;
  [[nodiscard]] size_t Count() const noexcept { return _listeners.size(); }

 private:
  struct Entry {
    INotifyListener* listener;
    Engine::Ref<INotifyListener> alive;  // set for engine objects: reads null once destroyed
    bool isObject;
    [[nodiscard]] INotifyListener* Get() const { return isObject ? alive.Get() : listener; }
  };
  std::vector<Entry> _listeners;
  std::vector<Entry> _snapshot;  // reused while notifying
};

}  // namespace Ostrelvane
