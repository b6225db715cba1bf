#pragma once
#include "platform/engine/Runtime.h"

namespace Engine {

// One instance of a platform system (physics world, navigation mesh, animator list, UI state) per
// runtime, owned by it (Runtime::Service). The instance is made on first use from the current
// runtime (from Runtime& when T takes one, where it may add its frame hooks) and stays usable
// while that runtime tears its world down, so that components can unregister from OnDisable and
// OnDestroy; it is destroyed after the world, with the runtime current. Main thread only.
template <typename T>
class RuntimeService {
 public:
  // The instance of the current runtime; null without a runtime, or while a runtime that never
  // used the service is being torn down.
  [[nodiscard]] static T* Get() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return nullptr;
    if (T* existing = runtime->FindService<T>()) return existing;
    if (runtime->IsQuitting()) return nullptr;
    return &runtime->Service<T>();
  }

  // The instance of the current runtime if one was made, without making it.
  [[nodiscard]] static T* Existing() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindService<T>() : nullptr;
  }

  // The instance of the current runtime, or with no runtime (tools, tests of plain data) the
  // detached one.
  [[nodiscard]] static T& GetOrDetached() {
    if (T* t = Get()) return *t;
    return Detached();
  }

  // The one process-wide instance that serves code with no runtime. State that is set up before
  // any world exists (configuration read at start-up) starts each runtime's instance as a copy of
  // it, by a constructor from Runtime& that copies Detached().
  [[nodiscard]] static T& Detached() {
    static T detached;
    return detached;
  }
};

}  // namespace Engine
