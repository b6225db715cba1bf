#include "base/Dispatcher.h"

#include <atomic>
#include <queue>
#include <thread>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Ostrelvane {
namespace {

// The shared queue, guarded by a spin flag taken and released only by atomic exchange. The flag
// is held only to move actions in or out, never while one runs.
struct Queue {
  std::atomic<int> m_lock{0};
  std::atomic<bool> m_run{false};   // read without the flag as the main thread's cheap test
  std::atomic<bool> m_open{false};  // a dispatcher lives to drain the queue
  std::queue<Dispatcher::Action> m_wait;

  // A waiting writer yields its core: with more threads than cores, one that spins on may keep
  // the holder from running to its release.
  void Lock() {
    while (m_lock.exchange(1, std::memory_order_acquire) != 0) std::this_thread::yield();
  }
  bool TryLock() { return m_lock.exchange(1, std::memory_order_acquire) == 0; }
  void Unlock() { m_lock.exchange(0, std::memory_order_release); }

  // Opens or closes the queue; either way what waits belonged to the dispatcher before. The
  // dropped actions die outside the flag (their captures may queue again).
  void Reset(bool open) {
    std::queue<Dispatcher::Action> dropped;
    Lock();
    dropped.swap(m_wait);
    m_run.store(false, std::memory_order_relaxed);
    m_open.store(open, std::memory_order_relaxed);
    Unlock();
  }
};

// Never destroyed, so a writer thread that outlives main's statics still finds it.
Queue& Shared() {
  static auto* queue = new Queue;
  return *queue;
}

Engine::Ref<Dispatcher> g_current;

}  // namespace

Dispatcher* Dispatcher::Current() {
  return g_current.Get();
}

void Dispatcher::RegisterType() {
  Engine::ComponentRegistry::Register<Dispatcher>("Ostrelvane.Dispatcher");
}

void Dispatcher::Awake() {
  if (Dispatcher* old = g_current.Get(); old != nullptr && old != this) Engine::Destroy(old);
  g_current = this;
  Shared().Reset(true);
}

void Dispatcher::OnDestroy() {
  if (g_current.Get() != this) return;
  g_current = nullptr;
  Shared().Reset(false);
}

void Dispatcher::BeginInvoke(Action action) {
  Queue& q = Shared();
  q.Lock();
  if (q.m_open.load(std::memory_order_relaxed)) {
    q.m_wait.push(std::move(action));
    q.m_run.store(true, std::memory_order_relaxed);
  }
  q.Unlock();
  // A dropped action is destroyed here, outside the flag.
}

void Dispatcher::Update() {
  Queue& q = Shared();
  if (g_current.Get() != this || !q.m_run.load(std::memory_order_relaxed)) return;
  if (!q.TryLock()) return;  // a writer holds it: next frame
  std::vector<Action> batch;
  batch.reserve(q.m_wait.size());
  while (!q.m_wait.empty()) {
    batch.push_back(std::move(q.m_wait.front()));
    q.m_wait.pop();
  }
  q.m_run.store(false, std::memory_order_relaxed);
  q.Unlock();
  // A failing action is logged; the rest of the batch still runs.
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Engine::Log::Error("Dispatcher", "an action failed: {}", e.what());
    }
  }
}

bool Dispatcher::TryHoldLockForTest() {
  return Shared().TryLock();
}

void Dispatcher::ReleaseLockForTest() {
  Shared().Unlock();
}

}  // namespace Ostrelvane
