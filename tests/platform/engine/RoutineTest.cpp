#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using namespace Engine;

namespace {

struct Host : Component {};

// Counts how many steps of a routine ran.
Routine Waiter(std::function<Wait::Awaitable()> makeWait, int* steps) {
  ++*steps;
  auto w = makeWait();
  co_await w;
  ++*steps;
}

struct WaitCase {
  const char* name;
  std::function<Wait::Awaitable()> wait;
  RoutineSegment segment;
  float timeScale;
  int32_t framesToResume;  // -1: never within 120 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumesAfterTheExpectedFrames) {
  const WaitCase& c = GetParam();
  Driver d;
  d.SetTimeScale(c.timeScale);
  d.Step();
  int steps = 0;
  RoutineHandle h = StartRoutine(Waiter(c.wait, &steps), c.segment);
  EXPECT_EQ(steps, 1) << "the first step runs before the start call returns";
  int32_t frames = 0;
  while (steps < 2 && frames < 120) {
    d.Step();
    ++frames;
  }
  if (c.framesToResume < 0) {
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(h.IsRunning());
  } else {
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(frames, c.framesToResume);
    EXPECT_FALSE(h.IsRunning());
  }
}

// At 60 frames a second: 0.5 s of game time is 30 frames at scale 1 and 25 at scale 1.2.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineWaits,
    ::testing::Values(
        WaitCase{"NextFrame_1", [] { return Wait::NextFrame(); }, RoutineSegment::Update, 1, 1},
        WaitCase{"NextFrame_0", [] { return Wait::NextFrame(); }, RoutineSegment::Update, 0, 1},
        WaitCase{"NextFrame_12", [] { return Wait::NextFrame(); }, RoutineSegment::Update, 1.2f, 1},
        WaitCase{"EndOfFrame_1", [] { return Wait::EndOfFrame(); }, RoutineSegment::Update, 1, 1},
        WaitCase{"EndOfFrame_0", [] { return Wait::EndOfFrame(); }, RoutineSegment::Update, 0, 1},
        WaitCase{"FixedStep_1", [] { return Wait::FixedStep(); }, RoutineSegment::Update, 1, 1},
        WaitCase{"FixedStep_0", [] { return Wait::FixedStep(); }, RoutineSegment::Update, 0, -1},
        WaitCase{"FixedStep_12", [] { return Wait::FixedStep(); }, RoutineSegment::Update, 1.2f, 1},
        WaitCase{"Seconds_1", [] { return Wait::Seconds(0.5f); }, RoutineSegment::Update, 1, 30},
        WaitCase{"Seconds_0", [] { return Wait::Seconds(0.5f); }, RoutineSegment::Update, 0, -1},
        WaitCase{"Seconds_12", [] { return Wait::Seconds(0.5f); }, RoutineSegment::Update, 1.2f, 25},
        WaitCase{"RealtimeSegmentSeconds_0", [] { return Wait::Seconds(0.5f); },
                 RoutineSegment::RealtimeUpdate, 0, 30},
        WaitCase{"RealSeconds_1", [] { return Wait::RealSeconds(0.5f); }, RoutineSegment::Update, 1, 30},
        WaitCase{"RealSeconds_0", [] { return Wait::RealSeconds(0.5f); }, RoutineSegment::Update, 0, 30},
        WaitCase{"RealSeconds_12", [] { return Wait::RealSeconds(0.5f); }, RoutineSegment::Update, 1.2f, 30},
        WaitCase{"Until_0", [] { return Wait::Until([] { return Time::frameCount() >= 5; }); },
                 RoutineSegment::Update, 0, 4},
        WaitCase{"While_12", [] { return Wait::While([] { return Time::frameCount() < 5; }); },
                 RoutineSegment::Update, 1.2f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

Routine Forever(int* count) {
  for (;;) {
    ++*count;
    co_await Wait::NextFrame();
  }
}

TEST(Routines, StopPauseResume) {
  Driver d;
  int count = 0;
  RoutineHandle h = StartRoutine(Forever(&count));
  d.Step(3);
  EXPECT_EQ(count, 4);
  h.Pause();
  EXPECT_TRUE(h.IsPaused());
  d.Step(3);
  EXPECT_EQ(count, 4);
  h.Resume();
  d.Step(2);
  EXPECT_EQ(count, 6);
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  d.Step(2);
  EXPECT_EQ(count, 6);
}

Routine SelfStopping(RoutineHandle* self, int* after) {
  co_await Wait::NextFrame();
  self->Stop();
  ++*after;  // the current step finishes
  co_await Wait::NextFrame();
  ++*after;  // never reached
}

TEST(Routines, RoutineCanStopItself) {
  Driver d;
  RoutineHandle h;
  int after = 0;
  h = StartRoutine(SelfStopping(&h, &after));
  d.Step(4);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routines, OwnedRoutinesEndOnDisableAndDestroy) {
  Driver d;
  auto* go = GameObject::Create("Owner");
  auto* host = go->AddComponent<Host>();
  int a = 0, b = 0;
  RoutineHandle ha = host->StartCoroutine(Forever(&a));
  d.Step();
  host->SetEnabled(false);
  EXPECT_FALSE(ha.IsRunning());
  host->SetEnabled(true);
  RoutineHandle hb = host->StartCoroutine(Forever(&b));
  d.Step();
  Destroy(go);
  d.Step();
  EXPECT_FALSE(hb.IsRunning());
  int frozenA = a, frozenB = b;
  d.Step(3);
  EXPECT_EQ(a, frozenA);
  EXPECT_EQ(b, frozenB);

  auto* inactive = GameObject::CreateInactive("Inactive")->AddComponent<Host>();
  int c = 0;
  EXPECT_FALSE(inactive->StartCoroutine(Forever(&c)).IsRunning()) << "no routine on an inactive component";
  EXPECT_EQ(c, 0);
}

TEST(Routines, KillAllEndsEverything) {
  Driver d;
  int a = 0, b = 0;
  auto ha = StartRoutine(Forever(&a));
  auto hb = GameObject::Create("X")->AddComponent<Host>()->StartCoroutine(Forever(&b));
  KillAllRoutines();
  EXPECT_FALSE(ha.IsRunning());
  EXPECT_FALSE(hb.IsRunning());
  d.Step(2);
  EXPECT_EQ(a + b, 2);
}

Routine Child(int* log) {
  *log = *log * 10 + 1;
  co_await Wait::Seconds(0.1f);
  *log = *log * 10 + 2;
}

Routine Parent(int* log) {
  co_await Child(log);
  *log = *log * 10 + 3;
}

TEST(Routines, AwaitingARoutineWaitsForItsEnd) {
  Driver d;
  int log = 0;
  auto h = StartRoutine(Parent(&log));
  EXPECT_EQ(log, 1);
  d.StepUntil([&] { return !h.IsRunning(); }, 60);
  EXPECT_EQ(log, 123);
}

// Tells where its frame lies (the address of a local) and what the local held after a wait.
Routine Holder(const void** where, int* after, int seed) {
  int local = seed;
  *where = &local;
  co_await Wait::NextFrame();
  *after = local;
}

// Routines started per shot or per hit take the frames that ended ones gave back; live frames
// are never shared and keep their locals.
TEST(Routines, EndedFramesServeTheNextRoutines) {
  if (!Detail::FramePool::POOLED) GTEST_SKIP() << "under a sanitizer every frame is its own allocation";
  Driver d;
  const void *a = nullptr, *b = nullptr, *c = nullptr;
  int afterA = 0, afterB = 0, afterC = 0;
  StartRoutine(Holder(&a, &afterA, 1));
  StartRoutine(Holder(&b, &afterB, 2));
  EXPECT_NE(a, b);
  d.Step(2);
  EXPECT_EQ(afterA, 1);
  EXPECT_EQ(afterB, 2);
  StartRoutine(Holder(&c, &afterC, 3));
  EXPECT_TRUE(c == a || c == b) << "an ended routine's frame serves the next one of its size";
  d.Step(2);
  EXPECT_EQ(afterC, 3);
}

// A predicate may start routines (the scheduler's storage grows under it) or stop the routine
// that waits on it (its own wait ends while it runs); both are safe and take effect at once.
TEST(Routines, PredicatesMayStartAndStopRoutines) {
  Driver d;
  int started = 0, waiterSteps = 0, stopperSteps = 0;
  RoutineHandle stopper;
  auto spawns = [&] {
    // A small capture keeps the predicate inside its std::function, in the scheduler's storage.
    for (int i = 0; i < 256; ++i) StartRoutine(Forever(&started));
    return started > 0;
  };
  RoutineHandle spawner = StartRoutine(Waiter([spawns] { return Wait::Until(spawns); }, &waiterSteps));
  stopper = StartRoutine(Waiter(
      [&] {
        return Wait::Until([&] {
          stopper.Stop();
          return true;
        });
      },
      &stopperSteps));
  d.Step(2);
  EXPECT_EQ(started, 256 * 2) << "each new routine ran its first step, and once more the next frame";
  EXPECT_EQ(waiterSteps, 2);
  EXPECT_FALSE(spawner.IsRunning());
  EXPECT_EQ(stopperSteps, 1) << "a routine stopped by its own predicate does not resume";
  EXPECT_FALSE(stopper.IsRunning());
  d.Step(2);
}

}  // namespace

namespace {
struct StartsInAwake : Engine::Component {
  int count = 0;
  Engine::RoutineHandle handle;
  void Awake() override { handle = StartCoroutine(Forever(&count)); }
};
}  // namespace

TEST(Routines, AwakeMayStartOwnedRoutines) {
  Engine::Driver d;
  auto* c = Engine::GameObject::Create("Host")->AddComponent<StartsInAwake>();
  EXPECT_TRUE(c->handle.IsRunning());
  d.Step(2);
  EXPECT_EQ(c->count, 3);
  c->GetGameObject().SetActive(false);
  EXPECT_FALSE(c->handle.IsRunning());
}
