/*
 * Keeps the badge listeners in order and calls them on a refresh. Entries whose engine object was
 * destroyed read null through Entry::Get and are removed by the next UnRegister or UpdateNotify.
 */
#include "ui/framework/NotifyManager.h"

namespace Ostrelvane {

void NotifyManager::Register(INotifyListener* listener) {
  if (listener == nullptr) return;
  // An entry that reads null is no duplicate, even at the same address: a new object may occupy
  // the memory of a destroyed one.
  for (const auto& e : _listeners)
    if (e.listener == listener && e.Get() != nullptr) return;
  Engine::Ref<INotifyListener> alive(listener);
  _listeners.push_back({listener, alive, static_cast<bool>(alive)});
}

void NotifyManager::Register(const std::vector<INotifyListener*>& listeners) {
  for (INotifyListener* l : listeners) Register(l);
}

void NotifyManager::UnRegister(INotifyListener* listener) {
  std::erase_if(_listeners,
                [listener](const Entry& e) { return e.listener == listener || e.Get() == nullptr; });
}

void NotifyManager::UnRegister(const std::vector<INotifyListener*>& listeners) {
  for (INotifyListener* l : listeners) UnRegister(l);
}

void NotifyManager::UpdateNotify(NotifyType type) {
  std::erase_if(_listeners, [](const Entry& e) { return e.Get() == nullptr; });
  // A copy: listeners may register and unregister while they are called.
  _snapshot = _listeners;
  // Get is asked again for each entry, because a listener called earlier in this pass may have
  // destroyed a later one.
  for (const auto& e : _snapshot)
    if (INotifyListener* l = e.Get()) l->Notify(type);
  _snapshot.clear();
}

void Forget(std::vector<INotifyListener*>& listeners, INotifyListener* listener, INotifyManager* manager) {
  if (listener == nullptr) return;
  std::erase(listeners, listener);
  if (manager != nullptr) manager->UnRegister(listener);
}

}  // namespace Ostrelvane
