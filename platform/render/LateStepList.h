#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/RuntimeService.h"

namespace Render {

// The enabled components of one kind that step once a frame in the LateUpdate phase, after every
// component's LateUpdate and before the visibility pass (RenderSystem::VISIBILITY_ORDER), so they
// see where everything ended up this frame. Each runtime keeps its own members and steps them in
// its own frames. One runtime hook at ORDER serves the whole kind; it is added when the first
// member joins and stays until the runtime quits (a hook that removed itself while hooks run
// would make the runtime skip the next one).
//
// Members join in OnEnable and leave in OnDisable (a member must leave before it is deleted).
// T::LateStep() may enable, disable and destroy anything: a member that leaves during the pass is
// not stepped after it left; one that joins during the pass steps in the same pass. Main thread.
template <typename T, int32_t ORDER>
class LateStepList {
 public:
  static void Join(T* member) {
    State* s = Engine::RuntimeService<State>::Get();
    if (s == nullptr) return;  // no runtime, or one going that never stepped these
    if (std::find(s->members.begin(), s->members.end(), member) != s->members.end()) return;
    s->members.push_back(member);
  }

  static void Leave(T* member) {
    State* found = Engine::RuntimeService<State>::Existing();
    if (found == nullptr) return;
    State& s = *found;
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
  // A runtime's members; made with the runtime's hook.
  struct State {
    explicit State(Engine::Runtime& runtime) {
      runtime.AddHook(Engine::FramePhase::LateUpdate, ORDER, [this] { Run(*this); });
    }
    std::vector<T*> members;
    bool running = false;
    bool holes = false;
  };

  static void Run(State& s) {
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
