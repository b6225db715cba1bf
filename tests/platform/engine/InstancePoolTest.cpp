#include <gtest/gtest.h>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InstancePool.h"
#include "platform/engine/Time.h"
#include "tests/common/CountingAllocator.h"

using namespace Engine;

namespace {

struct Counter : Component {
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

InstancePool::Factory MakeShot(int* made) {
  return [made](Transform* parent) {
    ++*made;
    GameObject* g = GameObject::Create("Shot", parent);
    g->AddComponent<Counter>();
    return g;
  };
}

}  // namespace

TEST(InstancePool, LendsLowestFreeInstanceAndGrowsOnlyWhenAllAreLent) {
  Driver d;
  int made = 0;
  GameObject* holder = GameObject::Create("[Pool] Shot");
  InstancePool pool("Shot", MakeShot(&made), &holder->GetTransform());
  pool.Fill(3);
  ASSERT_EQ(pool.Count(), 3);
  EXPECT_EQ(pool.FreeCount(), 3);
  for (auto& ref : pool.Objects()) {
    EXPECT_FALSE(ref->ActiveSelf());
    EXPECT_EQ(ref->GetTransform().Parent(), &holder->GetTransform());
  }

  GameObject* a = pool.Lend();
  GameObject* b = pool.Lend();
  GameObject* c = pool.Lend();
  EXPECT_EQ(a, pool.Objects()[0].Get());
  EXPECT_EQ(b, pool.Objects()[1].Get());
  EXPECT_EQ(c, pool.Objects()[2].Get());
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_EQ(made, 3);

  GameObject* extra = pool.Lend();  // all lent: one new instance
  EXPECT_EQ(made, 4);
  EXPECT_TRUE(extra->ActiveSelf());
  EXPECT_EQ(pool.Count(), 4);

  // Whoever deactivates an instance gives it back; the lowest index is lent first, whatever the
  // order of returns.
  c->SetActive(false);
  a->SetActive(false);
  EXPECT_EQ(pool.Lend(), a);
  EXPECT_EQ(pool.Lend(), c);
  EXPECT_EQ(made, 4);
  pool.Fill(2);  // never shrinks
  EXPECT_EQ(pool.Count(), 4);
}

// The search for the lowest free instance skips the words of lent ones; a return below them
// must still be found first.
TEST(InstancePool, LendsTheLowestFreeAfterTheLentOnesWereSkipped) {
  Driver d;
  int made = 0;
  InstancePool pool("Shot", MakeShot(&made));
  pool.Fill(200);
  for (int32_t i = 0; i < 200; ++i) pool.Lend();
  EXPECT_EQ(made, 200);
  for (size_t i : {130u, 5u, 199u}) pool.Objects()[i]->SetActive(false);
  EXPECT_EQ(pool.Lend(), pool.Objects()[5].Get());
  pool.Objects()[64]->SetActive(false);
  EXPECT_EQ(pool.Lend(), pool.Objects()[64].Get());
  EXPECT_EQ(pool.Lend(), pool.Objects()[130].Get());
  EXPECT_EQ(pool.Lend(), pool.Objects()[199].Get());
  EXPECT_EQ(made, 200);
  pool.Lend();
  EXPECT_EQ(made, 201) << "all lent: one more";
}

// A pool filled to its peak: its instances come and go at that peak while the behaviour lists
// still carry the holes of the last returns, and no list grows.
TEST(InstancePool, ChurnAtAFilledPeakAllocatesNothing) {
  struct Ticking : Component {
    int64_t ticks = 0;
    void Update() override { ++ticks; }
  };
  Driver d;
  InstancePool pool("Number", [](Transform* parent) {
    GameObject* g = GameObject::CreateInactive("Number", parent);  // the fill enables nothing
    g->AddComponent<Counter>();
    g->AddComponent<Ticking>();
    return g;
  });
  // Three components an instance (with the pool's mark): 8,100 live ones, about as many as a list
  // grown one at a time has room for, and a fifth more behind the holes would not fit.
  constexpr int32_t PEAK = 2700;
  pool.Fill(PEAK);
  for (int32_t i = 0; i < PEAK; ++i) pool.Lend();
  d.Step();  // all started
  // A fifth back: fewer holes than a compaction waits for.
  for (int32_t i = 0; i < PEAK / 5; ++i) pool.Objects()[static_cast<size_t>(i) * 5]->SetActive(false);
  d.Step();
  const int64_t before = TestCommon::allocations.load();
  for (int32_t i = 0; i < PEAK / 5; ++i) pool.Lend();
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  EXPECT_EQ(pool.FreeCount(), 0);
  const Ticking* again = pool.Objects()[0]->GetComponent<Ticking>();
  const int64_t ticks = again->ticks;
  d.Step();
  EXPECT_EQ(again->ticks, ticks + 1) << "lent again, it ticks again";
}

// An instance switched off while its parent is off tells the pool nothing; with no other free,
// the pool still finds it before it grows, whether the parent is the holder or the instance was
// lent under a holder that is off.
TEST(InstancePool, FindsInstancesSwitchedOffUnderAnInactiveParent) {
  Driver d;
  int made = 0;
  GameObject* holder = GameObject::Create("[Pool] Shot");
  InstancePool pool("Shot", MakeShot(&made), &holder->GetTransform());
  for (int i = 0; i < 3; ++i) pool.Lend();  // grown one at a time
  EXPECT_EQ(pool.UnheardCount(), 0);

  holder->SetActive(false);
  EXPECT_EQ(pool.UnheardCount(), 3);
  pool.Objects()[2]->SetActive(false);
  pool.Objects()[1]->SetActive(false);
  EXPECT_EQ(pool.Lend(), pool.Objects()[1].Get()) << "the lowest switched off, unheard";
  EXPECT_EQ(pool.Lend(), pool.Objects()[2].Get());
  EXPECT_EQ(made, 3);
  GameObject* grown = pool.Lend();
  ASSERT_EQ(pool.Count(), 4) << "none left: one more, made under the holder that is off";
  EXPECT_EQ(grown, pool.Objects()[3].Get());
  EXPECT_EQ(pool.UnheardCount(), 4);
  pool.Objects()[3]->SetActive(false);
  EXPECT_EQ(pool.Lend(), pool.Objects()[3].Get());
  EXPECT_EQ(made, 4);

  holder->SetActive(true);
  EXPECT_EQ(pool.UnheardCount(), 0) << "back in the active hierarchy, each is heard again";
  pool.Objects()[0]->SetActive(false);
  EXPECT_EQ(pool.Lend(), pool.Objects()[0].Get());
  EXPECT_EQ(made, 4);
}

TEST(InstancePool, StaleHandlesCannotReturnALaterLoan) {
  Driver d;
  int made = 0;
  InstancePool pool("Shot", MakeShot(&made));
  PoolHandle first;
  GameObject* g = pool.Lend(&first);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(pool.Get(first), g);
  EXPECT_TRUE(pool.Return(first));
  EXPECT_FALSE(g->ActiveSelf());
  EXPECT_EQ(pool.Get(first), nullptr);

  PoolHandle second;
  EXPECT_EQ(pool.Lend(&second), g) << "the same instance is reused";
  EXPECT_NE(first, second);
  EXPECT_FALSE(pool.Return(first)) << "the old loan is over";
  EXPECT_TRUE(g->ActiveSelf());
  g->SetActive(false);  // returned by deactivation
  EXPECT_EQ(pool.Get(second), nullptr);
  EXPECT_EQ(made, 1);
}

TEST(InstancePool, LifetimeReturnsOnGameTimeAndStopsWhenReturnedEarly) {
  Driver d;
  int made = 0;
  InstancePool pool("Shot", MakeShot(&made));
  GameObject* g = pool.Lend(nullptr, 0.5f);
  d.StepSeconds(0.4f);
  EXPECT_TRUE(g->ActiveSelf());
  d.SetTimeScale(0);
  d.StepSeconds(1.0f);
  EXPECT_TRUE(g->ActiveSelf()) << "paused game time does not count";
  d.SetTimeScale(1);
  d.StepSeconds(0.2f);
  EXPECT_FALSE(g->ActiveSelf());

  // Returned early and lent again without a lifetime: the old countdown must not end it.
  GameObject* again = pool.Lend(nullptr, 0.3f);
  ASSERT_EQ(again, g);
  again->SetActive(false);
  ASSERT_EQ(pool.Lend(), g);
  d.StepSeconds(1.0f);
  EXPECT_TRUE(g->ActiveSelf());
}

TEST(InstancePool, LendAtAndDestroyedInstances) {
  Driver d;
  int made = 0;
  InstancePool pool("Shot", MakeShot(&made));
  pool.Fill(2);
  EXPECT_EQ(pool.LendAt(3), nullptr);
  GameObject* at1 = pool.LendAt(1);
  EXPECT_EQ(at1, pool.Objects()[1].Get());
  EXPECT_EQ(pool.LendAt(1), at1) << "an active instance at the index is handed out again";
  GameObject* appended = pool.LendAt(2);
  ASSERT_NE(appended, nullptr);
  EXPECT_EQ(pool.Count(), 3);

  Destroy(pool.Objects()[0].Get());
  d.Step();
  EXPECT_EQ(pool.Objects()[0].Get(), nullptr);
  GameObject* next = pool.Lend();  // 1 and 2 are lent, 0 is gone: a new one
  EXPECT_EQ(next, pool.Objects()[3].Get());

  pool.ReturnAll();
  EXPECT_EQ(pool.FreeCount(), 3);
  pool.DestroyAll();
  EXPECT_EQ(pool.Count(), 0);
  d.Step();
  EXPECT_EQ(d.Find("Shot"), nullptr);
}

TEST(PoolRegistry, FilesPoolsByKindAndName) {
  Driver d;
  int made = 0;
  PoolRegistry registry;
  InstancePool& effects = registry.GetOrCreate(0, "Spark", MakeShot(&made), nullptr, 5);
  InstancePool& sameName = registry.GetOrCreate(3, "Spark", MakeShot(&made), nullptr, 2);
  EXPECT_NE(&effects, &sameName);
  EXPECT_EQ(&registry.GetOrCreate(0, "Spark", MakeShot(&made), nullptr, 9), &effects);
  EXPECT_EQ(made, 7);
  EXPECT_EQ(registry.Find(1, "Spark"), nullptr);
  EXPECT_EQ(registry.Lend(1, "Spark"), nullptr);
  EXPECT_EQ(registry.Lend(0, "Spark"), effects.Objects()[0].Get());
  registry.ReturnAll();
  EXPECT_EQ(effects.FreeCount(), 5);
  registry.DestroyAll();
  EXPECT_EQ(registry.Find(0, "Spark"), nullptr);
}
