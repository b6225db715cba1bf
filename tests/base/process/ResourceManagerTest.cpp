/*
 * Checks loading by key from a temporary folder, plus a timer that runs on game time and a search
 * for components in parents. Load reads the file on every call, while LoadCached and LoadAsync
 * share one cache, and a load started by LoadAsync delivers its result during a later driver step.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/ResourceManager.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Time.h"
#include "tests/common/TempDir.h"

using namespace Ostrelvane::Core;

namespace {
// Holds only the first line of its file, as the loader reads it with a single getline.
struct TextAsset {
  std::string text;
};
struct Marker : Engine::Component {};

class ResourceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir / "greeting.txt") << "hello";
    Engine::Assets::SetRoot(dir.Path());
    // The tests ask for "greeting" without an extension; the ".txt" registered here leads to the
    // file.
    Engine::Assets::RegisterLoader<TextAsset>({".txt"}, "", [](const std::filesystem::path& p) {
      std::ifstream in(p);
      auto t = std::make_shared<TextAsset>();
      std::getline(in, t->text);
      return t;
    });
  }
  void TearDown() override {
    // The cache outlives the fixture, so without this a "greeting" kept by one test would answer
    // the next test's first request at once.
    ResourceManager::ReleaseAll();
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
  }
  TestCommon::TempDir dir;
};

TEST_F(ResourceManagerTest, LoadAsyncSharesOneLoadAndThenAnswersFromTheCache) {
  Engine::Driver d;
  int calls = 0;
  std::string got1, got2;
  ResourceManager::LoadAsync<TextAsset>("greeting", [&](const std::shared_ptr<TextAsset>& a) {
    ++calls;
    got1 = a ? a->text : "";
  });
  ResourceManager::LoadAsync<TextAsset>("greeting", [&](const std::shared_ptr<TextAsset>& a) {
    ++calls;
    got2 = a ? a->text : "";
  });
  // Two requests but one handle: the second joined the load already under way.
  EXPECT_EQ(ResourceManager::HandlesCount(), 1);
  ResourceManager::Release("greeting");  // still loading: changes nothing
  EXPECT_EQ(calls, 0);
  d.Step();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(got1, "hello");
  EXPECT_EQ(got2, "hello");
  EXPECT_EQ(ResourceManager::HandlesCount(), 0);
  bool immediate = false;
  ResourceManager::LoadAsync<TextAsset>(
      "greeting", [&](const std::shared_ptr<TextAsset>& a) { immediate = a != nullptr; });
  EXPECT_TRUE(immediate) << "a cached asset answers before the call returns";
  EXPECT_EQ(ResourceManager::Load<TextAsset>("missing"), nullptr);
}

TEST_F(ResourceManagerTest, LoadCachedReadsOnceSharesTheCacheAndRetriesAFailedLoad) {
  Engine::Driver d;
  auto first = ResourceManager::LoadCached<TextAsset>("greeting");
  ASSERT_NE(first, nullptr);
  // The new text tells a kept asset from a fresh read. The temporary stream closes at the end of
  // the statement, so the text is written out before the next load.
  std::ofstream(dir / "greeting.txt") << "changed";
  EXPECT_EQ(ResourceManager::LoadCached<TextAsset>("greeting"), first) << "kept, not read again";
  EXPECT_EQ(ResourceManager::Load<TextAsset>("greeting")->text, "changed") << "Load stays uncached";
  std::shared_ptr<TextAsset> async;
  // The asset is already cached, so the callback runs inside this call and no step is needed
  // before the check.
  ResourceManager::LoadAsync<TextAsset>("greeting",
                                        [&](std::shared_ptr<TextAsset> a) { async = std::move(a); });
  EXPECT_EQ(async, first) << "one cache for both";
  EXPECT_EQ(ResourceManager::LoadCached<Marker>("greeting"), nullptr) << "cached as another type";

  // The file does not exist yet; if this failure were remembered, the request after writing it
  // would still give null.
  EXPECT_EQ(ResourceManager::LoadCached<TextAsset>("late"), nullptr);
  std::ofstream(dir / "late.txt") << "here now";
  auto late = ResourceManager::LoadCached<TextAsset>("late");
  ASSERT_NE(late, nullptr) << "a failed load is not kept";
  EXPECT_EQ(late->text, "here now");
  ResourceManager::Release("late");
  EXPECT_FALSE(ResourceManager::IsCached("late"));
}

TEST_F(ResourceManagerTest, TimerFollowsGameTime) {
  Engine::Driver d;
  Timer timer;
  timer.Play();
  EXPECT_FALSE(timer.IsExpired(0.5f));
  d.Step(31);
  EXPECT_TRUE(timer.IsExpired(0.5f));
  // Playing again restarts the count from the current game time; otherwise the timer would still
  // be expired from the first half.
  timer.Play();
  // At scale 0 the 60 steps add no game time.
  d.SetTimeScale(0);
  d.Step(60);
  EXPECT_FALSE(timer.IsExpired(0.5f)) << "paused game time does not expire it";
  timer.Stop();
  EXPECT_FALSE(timer.proceeding());
}

TEST_F(ResourceManagerTest, FindComponentInParentSkipsTheObjectItself) {
  Engine::Driver d;
  auto* root = Engine::GameObject::Create("Root");
  auto* child = Engine::GameObject::Create("Child", &root->GetTransform());
  child->AddComponent<Marker>();
  // The child's own Marker does not count, so the result is null until the root gets one.
  EXPECT_EQ(AssetObject::FindComponentInParent<Marker>(*child), nullptr);
  root->AddComponent<Marker>();
  EXPECT_NE(AssetObject::FindComponentInParent<Marker>(*child), nullptr);
}

}  // namespace
