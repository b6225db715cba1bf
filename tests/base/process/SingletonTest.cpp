/*
 * Checks service objects that are created on first use, some ending with their scene and some
 * living on, and a routine host that ends with its scene. Loading another scene or destroying the
 * driver brings each of those ends about.
 */
#include <gtest/gtest.h>

#include "base/CoroutineManager.h"
#include "base/Singleton.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Scene.h"

using namespace Ostrelvane;

namespace Ostrelvane::Test {
struct SceneService : Core::Singleton<SceneService> {};
struct ProcessService : Core::PersistentSingleton<ProcessService> {};
// No test calls Instance on this type, so Verify is false whatever order the tests run in.
struct NeverUsed : Core::Singleton<NeverUsed> {};
}  // namespace Ostrelvane::Test

using Ostrelvane::Test::NeverUsed;
using Ostrelvane::Test::ProcessService;
using Ostrelvane::Test::SceneService;

TEST(Singletons, InstanceMakesOneObjectNamedAfterTheType) {
  Engine::Driver d;
  EXPECT_FALSE(NeverUsed::Verify());
  EXPECT_EQ(d.Find("Ostrelvane.Test.NeverUsed"), nullptr) << "Verify makes nothing";
  SceneService* a = SceneService::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetGameObject().Name(), "Ostrelvane.Test.SceneService");
  EXPECT_EQ(SceneService::Instance(), a);
  EXPECT_TRUE(SceneService::Verify());
}

TEST(Singletons, SceneBoundDiesWithTheSceneAndPersistentSurvives) {
  Engine::Driver d;
  Engine::SceneManager::Register("Next", [](Engine::Scene&) {
    // The next scene brings its own copy of the persistent service: it must remove itself.
    Engine::GameObject::Create("Duplicate")->AddComponent<ProcessService>();
  });
  SceneService* scoped = SceneService::Instance();
  ProcessService* persistent = ProcessService::Instance();
  Engine::Ref<SceneService> scopedRef(scoped);
  Engine::SceneManager::LoadScene("Next");
  // These steps must cover both the scene change and the removal of the duplicate.
  d.Step(2);
  EXPECT_FALSE(scopedRef);
  EXPECT_EQ(ProcessService::Instance(), persistent);
  EXPECT_EQ(d.Find("Duplicate"), nullptr);
  SceneService* again = SceneService::Instance();
  EXPECT_NE(again, nullptr);
  // The old service died with its scene, so this one was newly made in the scene now loaded.
  EXPECT_EQ(again->GetGameObject().GetScene()->Name(), "Next");
}

TEST(Singletons, NullAfterTheQuitNotice) {
  bool sawNull = false;
  {
    Engine::Driver d;
    // An instance exists before the quit, so a null in the handler is due to the notice and not to
    // a service that was never made.
    SceneService::Instance();
    d.World().Quitting().Subscribe([&] { sawNull = SceneService::Instance() == nullptr; });
  }
  // Leaving the inner block destroyed the driver, which raised the notice; the flag is declared
  // outside so that it can still be read here.
  EXPECT_TRUE(sawNull);
  EXPECT_EQ(SceneService::Instance(), nullptr) << "no world: nothing is made";
}

namespace {
// Loops without end, so once started it stops only when something else ends it. It takes a pointer
// because the count belongs to the test.
Engine::Routine Count(int* n) {
  for (;;) {
    ++*n;
    co_await Engine::Wait::NextFrame();
  }
}
}  // namespace

TEST(Singletons, RoutineHostEndsItsRoutinesWithTheScene) {
  Engine::Driver d;
  Engine::SceneManager::Register("Other", [](Engine::Scene&) {});
  int n = 0;
  auto h = CoroutineManager::Start(Count(&n));
  d.Step(2);
  EXPECT_TRUE(h.IsRunning());
  Engine::SceneManager::LoadScene("Other");
  d.Step();
  EXPECT_FALSE(h.IsRunning());
}
