/*
 * Checks the queue that carries actions from other threads to the main thread, where stepping the
 * driver runs them. One dispatcher is current at a time, and the queue does not outlive it:
 * actions waiting for a replaced dispatcher, or posted while there is none, never run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/Dispatcher.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

using namespace Ostrelvane;

// Writers post while the main thread steps frames that also make and destroy scene objects; the
// writers never touch the scene, so the thread sanitizer sees no race.
TEST(Dispatcher, WritersPostWhileTheMainThreadDrainsAndEveryActionRunsThereInOrder) {
  Engine::Driver d;
  Engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::pair<size_t, size_t>> ran;  // (writer, sequence), touched only on the main thread
  bool allOnMain = true;
  constexpr size_t WRITERS = 4, EACH = 2000;
  // Holds the writers back until all of them exist, so that their posts overlap instead of one
  // thread finishing before the next starts.
  std::atomic<bool> go{false};
  std::vector<std::thread> writers;
  writers.reserve(WRITERS);
  for (size_t w = 0; w < WRITERS; ++w)
    writers.emplace_back([&, w] {
      while (!go.load()) std::this_thread::yield();
      for (size_t i = 0; i < EACH; ++i)
        Dispatcher::BeginInvoke([&, w, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          ran.emplace_back(w, i);
        });
    });
  go = true;
  int frames = 0;
  // The size can be read without a lock because actions append on this thread. The frame limit
  // turns a lost action into a failed assertion instead of an endless loop.
  while (ran.size() < WRITERS * EACH && frames < 1'000'000) {
    Engine::Destroy(Engine::GameObject::Create("Churn"));
    d.Step();
    ++frames;
  }
  for (auto& t : writers) t.join();
  // With the writers joined nothing new can arrive, so this step runs whatever is left and would
  // also expose an action that runs twice.
  d.Step();
  ASSERT_EQ(ran.size(), WRITERS * EACH);
  EXPECT_TRUE(allOnMain);
  std::vector<size_t> next(WRITERS, 0);
  // next[w] is the number expected from writer w; how the writers interleave is left open.
  for (auto [w, i] : ran) EXPECT_EQ(i, next[w]++) << "each writer's actions keep their order";
}

TEST(Dispatcher, QueuedFromAnActionRunsNextFrameAndAHeldFlagSkipsAFrame) {
  Engine::Driver d;
  Engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
  std::vector<int> order;
  Dispatcher::BeginInvoke([&] {
    order.push_back(1);
    // Posted while the queue is being run, so it waits a frame; an action that keeps posting
    // itself cannot hold up a frame forever.
    Dispatcher::BeginInvoke([&] { order.push_back(2); });
  });
  d.Step();
  EXPECT_EQ(order, (std::vector<int>{1}));
  d.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  Dispatcher::BeginInvoke([&] { order.push_back(3); });
  // The flag is held by this same thread, so a Step that waited for it would never return.
  ASSERT_TRUE(Dispatcher::TryHoldLockForTest());
  d.Step();
  EXPECT_EQ(order.size(), 2u) << "the main thread does not wait for a held flag";
  Dispatcher::ReleaseLockForTest();
  d.Step();
  EXPECT_EQ(order.back(), 3);
}

TEST(Dispatcher, ANewDispatcherReplacesTheOldAndOnlyALiveOneTakesActions) {
  Engine::Driver d;
  // Each action adds a different power of ten, so the total shows which of them ran.
  int ran = 0;
  Dispatcher::BeginInvoke([&] { ++ran; });  // no dispatcher yet: dropped
  auto* first = Engine::GameObject::Create("A")->AddComponent<Dispatcher>();
  Engine::Ref<Dispatcher> firstRef(first);
  d.Step();
  EXPECT_EQ(ran, 0);

  Dispatcher::BeginInvoke([&] { ran += 10; });  // waits for the first, which is replaced
  auto* second = Engine::GameObject::Create("B")->AddComponent<Dispatcher>();
  EXPECT_EQ(Dispatcher::Current(), second);
  d.Step();
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(ran, 0) << "a new dispatcher starts with an empty queue";

  Dispatcher::BeginInvoke([&] { ran += 100; });
  d.Step();
  EXPECT_EQ(ran, 100);
  Engine::Destroy(&second->GetGameObject());
  d.Step();
  Dispatcher::BeginInvoke([&] { ran += 1000; });
  Engine::GameObject::Create("C")->AddComponent<Dispatcher>();
  d.Step();
  EXPECT_EQ(ran, 100) << "nothing queued while none lived runs later";
}
