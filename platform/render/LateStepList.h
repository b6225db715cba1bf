#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Runtime.h"

namespace Render {

// The enabled components of one kind that step once a frame in the LateUpdate phase, after every
// component's LateUpdate and before the visibility pass (RenderSystem::VISIBILITY_ORDER), so they
// see where everything ended up this frame. One runtime hook at ORDER serves the whole kind; it is
// added when the first member joins and stays until the runtime quits (a hook that removed itself
// while hooks run would make the runtime skip the next one).
//
// Members join in OnEnable and leave in OnDisable (a member must leave before it is deleted).
// T::LateStep() may enable, disable and destroy anything: a member that leaves during the pass is
// not stepped after it left; one that joins during the pass steps in the same pass. Main thread.
template <typename T, int32_t ORDER>
class LateStepList {
 public:
  static void Join(T* member) {
    State& s = S();
    if (std::find(s.members.begin(), s.members.end(), member) != s.members.end()) return;
    s.members.push_back(member);
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr || s.installed) return;
    s.installed = true;
    runtime->AddHook(Engine::FramePhase::LateUpdate, ORDER, [] { Run(); });
    runtime->Quitting().Subscribe([] { S().installed = false; });
  }

  static void Leave(T* member) {
    State& s = S();
    auto it = std::find(s.members.begin(), s.members.end(), member);
    if (it == s.members.end()) return;
    if (s.running) {
      *it = nullptr;  // compacted after the pass
      s.holes = true;
    } else {
      s.members.erase(it);
    }
  }

 private:
  struct State {
    std::vector<T*> members;
    bool installed = false;  // on the current runtime
    bool running = false;
    bool holes = false;
  };
  static State& S() {
    static State state;
    return state;
  }

  static void Run() {
    State& s = S();
    s.running = true;
    for (size_t i = 0; i < s.members.size(); ++i)
      if (T* m = s.members[i]) m->LateStep();
    s.running = false;
    if (s.holes) {
      std::erase(s.members, nullptr);
      s.holes = false;
    }
  }
};

}  // namespace Render
