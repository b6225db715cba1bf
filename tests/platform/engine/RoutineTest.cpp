#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InstancePool.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"
#include "tests/common/CountingAllocator.h"

using namespace Engine;

namespace {

struct Host : Component {};

// Counts how many steps of a routine ran.
template <typename MakeWait>
Routine Waiter(MakeWait makeWait, int* steps) {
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
        WaitCase{"Until_0",
                 [] {
                   return Wait::Until(
                       +[](void*) { return Time::frameCount() >= 5; }, nullptr);
                 },
                 RoutineSegment::Update, 0, 4},
        WaitCase{"While_12",
                 [] {
                   return Wait::While(
                       +[](void*) { return Time::frameCount() < 5; }, nullptr);
                 },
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
    // The condition runs from the waiting routine's frame while the scheduler's storage grows.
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

// The loop a Sum wait stands for, as lifetimes were written: its limit is read at every check.
Routine SumLoop(const float* limit, int64_t* endFrame) {
  float t = 0;
  while (t < *limit) {
    t += Time::deltaTime();
    co_await Wait::NextFrame();
  }
  *endFrame = Time::frameCount();
}

Routine SumWait(float limit, int64_t* endFrame) {
  co_await Wait::Sum(limit);
  *endFrame = Time::frameCount();
}

// Float sums of frame times end where they end, a frame early or late against the exact time:
// the wait must end on the loop's own frame, whatever the time scale does meanwhile.
TEST(Routines, ASumWaitEndsOnTheFrameItsLoopWould) {
  struct Schedule {
    const char* name;
    std::function<float(int)> scale;  // the time scale of each frame
  };
  const std::vector<Schedule> schedules{
      {"steady", [](int) { return 1.0f; }},
      {"fast", [](int) { return 1.2f; }},
      {"slow", [](int) { return 0.37f; }},
      {"pauses", [](int f) { return f % 7 == 3 || f % 11 == 0 ? 0.0f : 1.0f; }},
      {"varying", [](int f) { return 0.1f + std::fmod(static_cast<float>(f) * 0.618f, 1.0f) * 2.5f; }},
      {"slow motion", [](int f) { return f >= 10 && f < 40 ? 0.25f : 1.0f; }},
  };
  constexpr int PAIRS = 240;
  for (const Schedule& schedule : schedules) {
    SCOPED_TRACE(schedule.name);
    Driver d;
    int frame = 0;
    auto step = [&] {
      d.SetTimeScale(schedule.scale(frame++));
      d.Step();
    };
    struct Pair {
      float limit = 0;
      int64_t loopEnd = -1, waitEnd = -1;
      RoutineHandle loop, wait;
    };
    std::vector<Pair> pairs(PAIRS);
    // Lifetimes around whole frames and between them; started between frames and from inside
    // the routine pass, some paused for a while, some with their limit moved on the way.
    auto start = [&](int i) {
      Pair& p = pairs[static_cast<size_t>(i)];
      p.limit = i % 4 == 0 ? static_cast<float>(i / 4) / 60.0f : static_cast<float>(i) * 0.0137f;
      p.loop = StartRoutine(SumLoop(&p.limit, &p.loopEnd));
      p.wait = StartRoutine(SumWait(p.limit, &p.waitEnd));
    };
    // One that pauses, resumes and moves limits from inside the pass, of pairs both before it and
    // after it in the pass's order.
    auto meddler = [&]() -> Routine {
      for (int f = 0;; ++f) {
        co_await Wait::NextFrame();
        for (int i = 2; i < PAIRS; i += 7) {
          Pair& p = pairs[static_cast<size_t>(i)];
          if (f % 9 == 2 || f % 9 == 5) {
            const bool pause = f % 9 == 2;
            for (RoutineHandle* h : {&p.loop, &p.wait}) pause ? h->Pause() : h->Resume();
          }
          if (f % 13 == 4) {
            p.limit *= 0.9f;
            p.wait.SetSumLimit(p.limit);
          }
        }
      }
    };
    for (int i = 0; i < PAIRS / 4; ++i) start(i);
    StartRoutine(meddler());
    for (int i = PAIRS / 4; i < PAIRS / 2; ++i) start(i);
    auto starter = [&]() -> Routine {
      co_await Wait::NextFrame();
      for (int i = PAIRS / 2; i < PAIRS; ++i) start(i);
    };
    StartRoutine(starter());
    for (int f = 0; f < 20; ++f) step();
    for (int i = 0; i < PAIRS; i += 5) {
      pairs[static_cast<size_t>(i)].loop.Pause();
      pairs[static_cast<size_t>(i)].wait.Pause();
    }
    for (int i = 1; i < PAIRS; i += 6) {
      Pair& p = pairs[static_cast<size_t>(i)];
      p.limit = i % 12 == 1 ? p.limit * 0.5f : p.limit * 1.5f;
      p.wait.SetSumLimit(p.limit);
    }
    for (int f = 0; f < 3; ++f) step();
    for (int i = 0; i < PAIRS; i += 5) {
      pairs[static_cast<size_t>(i)].loop.Resume();
      pairs[static_cast<size_t>(i)].wait.Resume();
    }
    auto running = [&] {
      int n = 0;
      for (const Pair& p : pairs) n += p.loop.IsRunning() || p.wait.IsRunning() ? 1 : 0;
      return n;
    };
    for (int f = 0; f < 2000 && running() > 0; ++f) step();
    for (int i = 0; i < PAIRS; ++i) {
      const Pair& p = pairs[static_cast<size_t>(i)];
      ASSERT_GE(p.loopEnd, 0) << "pair " << i;
      EXPECT_EQ(p.waitEnd, p.loopEnd) << "pair " << i << ", limit " << p.limit;
    }
  }
}

// Routines due in one pass resume in the order of the one list, wherever their waits are kept:
// a routine keeps its place while it waits, and one started while another is checked goes just
// before it. A parent starts a child a frame, each child waiting on one of three kinds that end
// every frame; each frame's log is the children in start order, then the parent. Five thousand
// children fill the gap before the parent past what the labels hold, so the list is labelled
// again on the way: the whole of it when the parent stands alone, only the part round the parent
// when routines started before and after it stand on either side (and keep their places).
Routine Child(int index, std::vector<int>* log) {
  for (;;) {
    if (index % 3 == 0)
      co_await Wait::NextFrame();
    else if (index % 3 == 1)
      co_await Wait::Sum(0.001f);
    else
      co_await Wait::Seconds(0.001f);
    log->push_back(index);
  }
}

Routine Parent(int children, std::vector<int>* log) {
  for (int i = 0; i < children; ++i) {
    StartRoutine(Child(i, log));
    co_await Wait::NextFrame();
    log->push_back(-1);
  }
}

Routine Bystander(int tag, std::vector<int>* log) {
  for (;;) {
    co_await Wait::NextFrame();
    log->push_back(tag);
  }
}

TEST(Routines, RoutinesDueTogetherResumeInTheirListOrder) {
  constexpr int CHILDREN = 5000;
  constexpr int BEFORE = -2, AFTER = -3;
  for (int bystanders : {0, 3000}) {
    Driver d;
    std::vector<int> log;
    for (int i = 0; i < bystanders; ++i) StartRoutine(Bystander(BEFORE, &log));
    StartRoutine(Parent(CHILDREN, &log));
    for (int i = 0; i < bystanders; ++i) StartRoutine(Bystander(AFTER, &log));
    for (int frame = 1; frame < CHILDREN; ++frame) {
      log.clear();
      d.Step();
      std::vector<int> expected(static_cast<size_t>(bystanders), BEFORE);
      for (int i = 0; i < frame; ++i) expected.push_back(i);
      expected.push_back(-1);
      expected.insert(expected.end(), static_cast<size_t>(bystanders), AFTER);
      ASSERT_EQ(log, expected) << "frame " << frame << ", " << bystanders << " bystanders";
    }
  }
}

// A crowd of long waits costs the pass nothing until they are due: the timed ones are looked at
// a few times each over their wait, not once a frame.
TEST(Routines, LongWaitsAreNotCheckedEveryFrame) {
  Driver d;
  constexpr int COUNT = 1000;
  int ended = 0;
  auto waiter = [](int i, int* count) -> Routine {
    if (i % 2 == 0)
      co_await Wait::Sum(2.0f + static_cast<float>(i) * 0.001f);
    else
      co_await Wait::Seconds(2.0f + static_cast<float>(i) * 0.001f);
    ++*count;
  };
  for (int i = 0; i < COUNT; ++i) StartRoutine(waiter(i, &ended));
  const uint64_t before = RoutineScheduler::Get().TimedVisits();
  d.StepSeconds(3.2f);
  EXPECT_EQ(ended, COUNT);
  const uint64_t visits = RoutineScheduler::Get().TimedVisits() - before;
  EXPECT_LT(visits, static_cast<uint64_t>(COUNT) * 8) << "against " << COUNT * 120 << " for a check a frame";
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

namespace {
// Says when its routine's frame ends (the routine's locals go with it), and may start another
// routine on the host from there.
struct EndMark {
  std::vector<int>* ended;
  int id;
  std::function<void()> atEnd;
  ~EndMark() {
    ended->push_back(id);
    if (atEnd) atEnd();
  }
};

Routine Marked(std::vector<int>* ended, int id, std::function<void()> atEnd = {}) {
  EndMark mark{ended, id, std::move(atEnd)};
  for (;;) co_await Wait::NextFrame();
}

// Lent from a pool and shown, it runs a routine of a few frames that hands it back.
struct Blinker : Component {
  void Show() { StartCoroutine(Blink()); }
  Routine Blink() {
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    GetGameObject().SetActive(false);
  }
};
}  // namespace

// A component ends the routines it started in start order, the ones a stop ends or starts
// included rightly: one stopped on its own is gone, one started by an ending routine stays.
TEST(Routines, StopAllEndsTheOwnedRoutinesInStartOrder) {
  Driver d;
  auto* go = GameObject::Create("Owner");
  auto* host = go->AddComponent<Host>();
  std::vector<int> ended;
  RoutineHandle late;
  std::vector<RoutineHandle> h;
  h.push_back(
      host->StartCoroutine(Marked(&ended, 1, [&] { late = host->StartCoroutine(Marked(&ended, 9)); })));
  for (int id = 2; id <= 4; ++id) h.push_back(host->StartCoroutine(Marked(&ended, id)));
  RoutineHandle free = StartRoutine(Marked(&ended, 7));  // owned by none
  d.Step();
  host->StopCoroutine(h[2]);
  EXPECT_EQ(ended, (std::vector<int>{3}));
  host->StopAllCoroutines();
  EXPECT_EQ(ended, (std::vector<int>{3, 1, 2, 4}));
  EXPECT_TRUE(late.IsRunning()) << "started while the others ended";
  EXPECT_TRUE(free.IsRunning());
  RoutineHandle again = host->StartCoroutine(Marked(&ended, 5));
  Destroy(go);
  d.Step();
  EXPECT_FALSE(late.IsRunning());
  EXPECT_FALSE(again.IsRunning());
  EXPECT_EQ(ended, (std::vector<int>{3, 1, 2, 4, 9, 5}));
  EXPECT_TRUE(free.IsRunning());
  free.Stop();
}

// A routine that ends its own component's routines from inside its step finishes that step;
// its end later must not reach back into a component that has gone since.
TEST(Routines, ARoutineMayEndItsComponentsRoutinesWhileRunning) {
  Driver d;
  auto* go = GameObject::Create("Owner");
  auto* host = go->AddComponent<Host>();
  int after = 0;
  auto self = [](Host* h, int* after) -> Routine {
    co_await Wait::NextFrame();
    h->StopAllCoroutines();
    ++*after;
    Destroy(&h->GetGameObject());
    co_await Wait::NextFrame();
    ++*after;
  };
  RoutineHandle r = host->StartCoroutine(self(host, &after));
  d.Step(3);
  EXPECT_FALSE(r.IsRunning());
  EXPECT_EQ(after, 1);
  std::vector<int> ended;
  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  RoutineHandle next = other->StartCoroutine(Marked(&ended, 1));  // takes the freed slot
  d.Step();
  EXPECT_TRUE(next.IsRunning());
  other->StopAllCoroutines();
  EXPECT_EQ(ended, (std::vector<int>{1}));
}

// Pooled instances lent for the first time start their routines without allocating once the
// scheduler has seen as many routines at once.
TEST(Routines, FirstUseOfAPooledInstanceAllocatesNothing) {
  if (!Detail::FramePool::POOLED) GTEST_SKIP() << "under a sanitizer every frame is its own allocation";
  Driver d;
  InstancePool pool("Blinker", [](Transform* parent) {
    GameObject* g = GameObject::Create("Blinker", parent);
    g->AddComponent<Blinker>();
    return g;
  });
  constexpr int32_t COUNT = 40;
  pool.Fill(COUNT);
  int32_t next = 0;
  auto show = [&] {
    pool.LendAt(next++)->GetComponent<Blinker>()->Show();
    d.Step();
  };
  while (next < 8) show();  // warm: the scheduler's storage for a few routines at once
  const int64_t before = TestCommon::allocations.load();
  while (next < COUNT) show();
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  d.Step(3);
  EXPECT_EQ(pool.FreeCount(), COUNT) << "every instance ran its routine to the end";
}

// Lifetimes end on a wheel of passes: a burst of them all due in one pass fills one bucket. A later
// burst of as many, due in another pass, waits on what the first left: the buckets share one store,
// and no bucket grows to its own peak minutes into a battle.
TEST(Routines, ABurstOfSumsDueInAnotherPassAllocatesNothing) {
  if (!Detail::FramePool::POOLED) GTEST_SKIP() << "under a sanitizer every frame is its own allocation";
  Driver d;
  constexpr int COUNT = 200;
  int64_t ends[COUNT] = {};
  const auto burst = [&] {
    for (int64_t& end : ends) StartRoutine(SumWait(0.5f, &end));
  };
  burst();
  d.StepSeconds(1);
  d.Step(7);  // the next burst falls in another pass of the wheel
  const int64_t before = TestCommon::allocations.load();
  burst();
  const int64_t started = Time::frameCount();
  d.StepSeconds(1);
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  for (const int64_t end : ends) EXPECT_EQ(end, ends[0]) << "the burst ends in one frame";
  EXPECT_GT(ends[0], started);
}

namespace {
// A frame of a size no other routine here has, so that its class starts empty.
Routine Bulky(int* ended) {
  std::array<int, 180> scratch{};
  scratch[0] = 1;
  co_await Wait::NextFrame();
  *ended += scratch[0];
}
Routine Tick(int* ended) {
  co_await Wait::NextFrame();
  ++*ended;
}
}  // namespace

// Frames reserved before a battle serve that many routines running at once: the peak then takes
// no allocation, where the pool's own blocks would have grown several times on the way to it.
TEST(Routines, ReservedFramesServeThatManyAtOnce) {
  if (!Detail::FramePool::POOLED) GTEST_SKIP() << "under a sanitizer every frame is its own allocation";
  Driver d;
  constexpr int COUNT = 300;
  int ended = 0;
  for (int i = 0; i < COUNT; ++i) StartRoutine(Tick(&ended));  // warm the scheduler's storage
  d.Step(2);
  ended = 0;
  Routine::ReserveFrames(COUNT, [&] { return Bulky(&ended); });
  EXPECT_EQ(ended, 0) << "the sample routine never runs";
  const int64_t before = TestCommon::allocations.load();
  for (int i = 0; i < COUNT; ++i) StartRoutine(Bulky(&ended));
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  d.Step(2);
  EXPECT_EQ(ended, COUNT);
}
