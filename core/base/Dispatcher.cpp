/*
 * Carries actions from any thread to the main thread through a queue guarded by an atomic flag.
 * Writers spin until they get the flag, while the frame update tries once and otherwise waits for
 * the next frame.
 */
#include "core/base/Dispatcher.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Ostrelvane {
namespace {
Engine::Ref<Dispatcher> g_current;
}

Dispatcher* Dispatcher::Current() {
  return g_current.Get();
}

void Dispatcher::RegisterType() {
  Engine::ComponentRegistry::Register<Dispatcher>("Ostrelvane.Dispatcher");
}

void Dispatcher::Awake() {
  if (Dispatcher* old = g_current.Get(); old != nullptr && old != this) Engine::Destroy(old);
  g_current = this;
  m_wait = {};
}

void Dispatcher::OnDestroy() {
  // A replaced dispatcher may be destroyed after its successor took over; without this check it
  // would clear the newer one.
  if (g_current.Get() == this) g_current = nullptr;
}

void Dispatcher::BeginInvoke(Action action) {
  while (m_lock.exchange(1, std::memory_order_acquire) != 0) {
  }
  m_wait.push(std::move(action));
  m_run.store(true, std::memory_order_relaxed);
  m_lock.exchange(0, std::memory_order_release);
}

void Dispatcher::Update() {
  if (!m_run.load(std::memory_order_relaxed)) return;
  if (m_lock.exchange(1, std::memory_order_acquire) != 0) return;  // a writer holds it: next frame
  std::vector<Action> batch;
  batch.reserve(m_wait.size());
  while (!m_wait.empty()) {
    // Actions are moved out and run after the flag is released; an action calling BeginInvoke
    // under the flag would spin forever on its own thread.
    batch.push_back(std::move(m_wait.front()));
    m_wait.pop();
  }
  // Cleared while the flag is held, so it cannot wipe out the mark of an action queued just after
  // the drain.
  m_run.store(false, std::memory_order_relaxed);
  m_lock.exchange(0, std::memory_order_release);
  // A failing action is logged; the rest of the batch still runs.
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Engine::Log::Error("Dispatcher", "an action failed: {}", e.what());
    }
  }
}

}  // namespace Ostrelvane
