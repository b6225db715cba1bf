#pragma once
#include <memory>

#include "platform/engine/Runtime.h"

namespace Engine {

// One instance of a platform system (physics world, navigation mesh, animator list) per runtime.
// The instance is made on first use from the current runtime (T must be constructible from
// Runtime&, where it may add its frame hooks) and stays usable while that runtime tears its world
// down, so that components can unregister from OnDisable and OnDestroy. A later runtime gets a
// fresh instance; the old one is deleted then, after its runtime is gone, or at exit, so T's
// destructor must not touch any runtime (its hooks died with it) nor other process-wide objects
// (let go of those on the runtime's Quitting event). Main thread only.
template <typename T>
class RuntimeService {
 public:
  // The instance of the current runtime; null without a runtime, or while a runtime that never
  // used the service is being torn down.
  [[nodiscard]] static T* Get() {
    State& s = S();
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) return nullptr;
    if (s.instance && s.ended && !runtime->IsQuitting()) s.instance.reset();  // a new runtime took over
    if (!s.instance) {
      if (runtime->IsQuitting()) return nullptr;
      s.ended = false;
      s.instance = std::make_unique<T>(*runtime);
      runtime->Quitting().Subscribe([] { S().ended = true; });
    }
    return s.instance.get();
  }

  // The instance of the current runtime if one was made, without making it.
  [[nodiscard]] static T* Existing() {
    State& s = S();
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr || !s.instance) return nullptr;
    if (s.ended && !runtime->IsQuitting()) return nullptr;
    return s.instance.get();
  }

 private:
  struct State {
    std::unique_ptr<T> instance;
    bool ended = false;
  };
  static State& S() {
    static State state;
    return state;
  }
};

}  // namespace Engine
