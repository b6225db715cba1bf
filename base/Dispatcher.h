#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace Ostrelvane {

// The one hand-over point from other threads to the main thread. BeginInvoke may be called from
// any thread: it touches only a queue that lives as long as the process, never a scene object.
// The queued actions run on the main thread, in call order, in the next frame whose Update finds
// the queue's flag free, outside the flag (an action may queue another: it runs one frame later).
// Made from the "Dispatcher" template by the lobby; the newest one is Current and drains the
// queue. Actions queued while no dispatcher lives are dropped: there is nothing they could reach.
class Dispatcher : public Engine::Component {
 public:
  using Action = std::function<void()>;

  // Main thread only.
  [[nodiscard]] static Dispatcher* Current();
  static void BeginInvoke(Action action);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void RegisterType();

  // For tests: holds the queue's flag as a writer would.
  [[nodiscard]] static bool TryHoldLockForTest();
  static void ReleaseLockForTest();
};

}  // namespace Ostrelvane
