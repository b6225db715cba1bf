#pragma once
#include <atomic>
#include <functional>
#include <queue>

#include "platform/engine/Component.h"

namespace Ostrelvane {

// The one hand-over point from other threads to the main thread. BeginInvoke may be called from
// any thread; queued actions run on the main thread, in call order, in the next frame whose
// Update finds the flag free, outside the flag (an action may queue another: it runs one frame
// later). Made from the "Dispatcher" template by the lobby; the newest one is Current.
class Dispatcher : public Engine::Component {
 public:
  using Action = std::function<void()>;

  [[nodiscard]] static Dispatcher* Current();
  void BeginInvoke(Action action);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void RegisterType();

  // For tests: holds the flag as a writer would.
  [[nodiscard]] bool TryHoldLockForTest() { return m_lock.exchange(1, std::memory_order_acquire) == 0; }
  void ReleaseLockForTest() { m_lock.exchange(0, std::memory_order_release); }

 private:
  std::atomic<int> m_lock{0};
  std::atomic<bool> m_run{false};  // read without the flag as a cheap test, so atomic
  std::queue<Action> m_wait;
};

}  // namespace Ostrelvane
