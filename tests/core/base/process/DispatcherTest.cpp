/*
 * Checks when and where the Dispatcher runs the actions handed to BeginInvoke. Each test starts a
 * Driver, adds the component to a new game object and steps frames by hand, since queued actions
 * run only during a step. The actions write to captured locals, which the test reads between
 * steps.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/base/Dispatcher.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"

using namespace Ostrelvane;

TEST(Dispatcher, WriterThreadsActionsRunOnTheMainThreadInOrder) {
  Engine::Driver d;
  auto* dispatcher = Engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
  ASSERT_EQ(Dispatcher::Current(), dispatcher);
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::pair<int, int>> ran;  // (writer, sequence), touched only on the main thread
  bool allOnMain = true;
  constexpr int WRITERS = 4, EACH = 500;
  std::vector<std::thread> writers;
  for (int w = 0; w < WRITERS; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < EACH; ++i)
        dispatcher->BeginInvoke([&, w, i] {
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          ran.emplace_back(w, i);
        });
    });
  // Joining first puts all 4 * 500 = 2000 actions in the queue, so the single step below has to
  // run every one.
  for (auto& t : writers) t.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs on the writer threads";
  d.Step();
  ASSERT_EQ(ran.size(), static_cast<size_t>(WRITERS * EACH));
  EXPECT_TRUE(allOnMain);
  std::vector<int> next(WRITERS, 0);
  // Writers may interleave freely; next[w] holds the sequence number due from writer w, so each
  // must count 0 to 499 without a gap or repeat.
  for (auto [w, i] : ran) EXPECT_EQ(i, next[w]++) << "each writer's actions keep their order";
}

TEST(Dispatcher, QueuedFromAnActionRunsNextFrameAndAHeldFlagSkipsAFrame) {
  Engine::Driver d;
  auto* dispatcher = Engine::GameObject::Create("Dispatcher")->AddComponent<Dispatcher>();
  std::vector<int> order;
  dispatcher->BeginInvoke([&] {
    order.push_back(1);
    dispatcher->BeginInvoke([&] { order.push_back(2); });
  });
  d.Step();
  EXPECT_EQ(order, (std::vector<int>{1}));
  d.Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));

  dispatcher->BeginInvoke([&] { order.push_back(3); });
  // The flag is held by the same thread that steps, so a dispatcher that waited for it would hang
  // here. Action 3 stays queued until the release.
  ASSERT_TRUE(dispatcher->TryHoldLockForTest());
  d.Step();
  EXPECT_EQ(order.size(), 2u) << "the main thread does not wait for a held flag";
  dispatcher->ReleaseLockForTest();
  d.Step();
  EXPECT_EQ(order.back(), 3);
}

TEST(Dispatcher, ANewDispatcherReplacesTheOld) {
  Engine::Driver d;
  auto* first = Engine::GameObject::Create("A")->AddComponent<Dispatcher>();
  Engine::Ref<Dispatcher> firstRef(first);
  auto* second = Engine::GameObject::Create("B")->AddComponent<Dispatcher>();
  EXPECT_EQ(Dispatcher::Current(), second);
  d.Step();
  // The Ref can be tested after its object is destroyed, which the raw pointer cannot.
  EXPECT_FALSE(firstRef);
}
