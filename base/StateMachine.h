#pragma once
#include <type_traits>

#include "platform/engine/Event.h"

namespace Ostrelvane {

// Current and previous value of an enumeration, announcing every change. Both fields may be
// written directly; such a write announces nothing.
//
// OnStateChange handlers run after both fields are stored, so they read the new `currentState` and
// the old one in `previousState`. A handler may change state again: that nested change announces
// itself before the outer call returns. Main thread only.
template <typename T>
requires std::is_enum_v<T>
class StateMachine {
 public:
  using OnStateChangeDelegate = Engine::Event<>;

  T currentState{};
  T previousState{};
  OnStateChangeDelegate OnStateChange;

  StateMachine() = default;
  virtual ~StateMachine() = default;
  StateMachine(const StateMachine&) = delete;  // the handlers belong to this owner
  StateMachine& operator=(const StateMachine&) = delete;

  // Nothing when newState is the current state.
  virtual void ChangeState(T newState) {
    if (newState == currentState) return;
    previousState = currentState;
    currentState = newState;
    OnStateChange.Raise();
  }

  // Back to the previous state (which keeps its value); announced even when nothing changes.
  virtual void RestorePreviousState() {
    currentState = previousState;
    OnStateChange.Raise();
  }
};

}  // namespace Ostrelvane
