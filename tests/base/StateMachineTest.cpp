/*
 * Checks when a state machine announces a change and what its two stored states hold at that
 * moment. A recorder subscribed to the machine logs both states at each announcement, and the
 * tests compare that log with the calls made.
 */
#include "base/StateMachine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

enum class Motion { Idle = 0, Running = 1, Attack = 2 };

// The handler captures `this`, so a Recorder has to stay where it was built. Subscribing in the
// constructor puts it ahead of handlers that a test adds later.
struct Recorder {
  Ostrelvane::StateMachine<Motion> machine;
  std::vector<std::pair<Motion, Motion>> seen;  // (current, previous) at each announcement
  Recorder() {
    machine.OnStateChange.Subscribe(
        [this] { seen.emplace_back(machine.currentState, machine.previousState); });
  }
};

}  // namespace

TEST(StateMachine, ChangesAreAnnouncedAfterBothStatesAreStored) {
  Recorder r;
  EXPECT_EQ(r.machine.currentState, Motion::Idle);
  EXPECT_EQ(r.machine.previousState, Motion::Idle);

  r.machine.ChangeState(Motion::Idle);  // the current state: nothing
  EXPECT_TRUE(r.seen.empty());

  r.machine.ChangeState(Motion::Running);
  r.machine.ChangeState(Motion::Attack);
  r.machine.ChangeState(Motion::Attack);
  EXPECT_EQ(r.seen, (std::vector<std::pair<Motion, Motion>>{{Motion::Running, Motion::Idle},
                                                            {Motion::Attack, Motion::Running}}));

  // Restoring copies the previous state into the current one and does not swap them, so both are
  // Running afterwards.
  r.machine.RestorePreviousState();
  EXPECT_EQ(r.machine.currentState, Motion::Running);
  EXPECT_EQ(r.machine.previousState, Motion::Running);
  EXPECT_EQ(r.seen.size(), 3u);
  r.machine.RestorePreviousState();  // changes nothing, still announced
  EXPECT_EQ(r.machine.currentState, Motion::Running);
  EXPECT_EQ(r.seen.size(), 4u);

  r.machine.currentState = Motion::Idle;  // a direct write announces nothing
  EXPECT_EQ(r.seen.size(), 4u);
}

TEST(StateMachine, AChangeInsideAHandlerCompletesBeforeTheOuterCallReturns) {
  Recorder r;
  // The nested change makes the state Attack, so the condition is false when this handler runs
  // again and the recursion ends. The recorder, subscribed earlier, has logged Running by then.
  r.machine.OnStateChange.Subscribe([&r] {
    if (r.machine.currentState == Motion::Running) r.machine.ChangeState(Motion::Attack);
  });
  r.machine.ChangeState(Motion::Running);
  EXPECT_EQ(r.machine.currentState, Motion::Attack);
  EXPECT_EQ(r.machine.previousState, Motion::Running);
  // The recorder saw the first change, then the nested one ran its handlers in full.
  EXPECT_EQ(r.seen, (std::vector<std::pair<Motion, Motion>>{{Motion::Running, Motion::Idle},
                                                            {Motion::Attack, Motion::Running}}));
}
