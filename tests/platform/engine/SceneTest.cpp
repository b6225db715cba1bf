/*
 * Checks scene changes, asynchronous loading, frame hooks and teardown order by stepping a Driver
 * by hand. Scenes are registered as callbacks that build their objects; a load is requested
 * through SceneManager, and its effects are looked at after a following Step. Manager and User
 * report through a shared flag and a list owned by the test, so the order of destruction can be
 * read once the objects are gone.
 */
#include <gtest/gtest.h>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {
// A manager made first in a scene, and a user made later that reaches it as it is put away.
struct Manager : Component {
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  ~Manager() override { *alive = false; }
};
struct User : Component {
  std::weak_ptr<bool> manager;
  std::vector<bool>* heard = nullptr;
  void OnDisable() override {
    const auto alive = manager.lock();
    // An expired pointer and a flag already set to false both record false, so true means the
    // manager's destructor had not yet run.
    heard->push_back(alive && *alive);
  }
};
}  // namespace

TEST(Scenes, ChangeKeepsSurvivorsAndRaisesLoaded) {
  Driver d;
  SceneManager::Register("One", [](Scene&) { GameObject::Create("InOne"); });
  SceneManager::Register("Two", [](Scene&) { GameObject::Create("InTwo"); });
  std::vector<std::string> loaded;
  SceneManager::SceneLoaded().Subscribe([&](Scene& s) { loaded.push_back(s.Name()); });

  ASSERT_TRUE(SceneManager::LoadScene("One"));
  d.Step();
  auto* survivor = GameObject::Create("Survivor");
  auto* child = GameObject::Create("Child", &survivor->GetTransform());
  EXPECT_FALSE(SceneManager::DontDestroyOnLoad(*child)) << "only roots survive on their own";
  EXPECT_TRUE(SceneManager::DontDestroyOnLoad(*survivor));
  // Held through a Ref because it is tested after the scene change, when a raw pointer could not
  // tell that the object is gone.
  Ref<GameObject> inOne(d.Find("InOne"));
  ASSERT_TRUE(inOne);

  SceneManager::LoadScene("Two");
  d.Step();
  EXPECT_FALSE(inOne);
  EXPECT_NE(d.Find("InTwo"), nullptr);
  EXPECT_EQ(d.Find("Survivor"), survivor);
  EXPECT_EQ(d.Find("Survivor/Child"), child);
  EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Two");
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
}

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  Driver d;
  SceneManager::Register(
      "Big", [](Scene&) { GameObject::Create("InBig"); }, 4);
  auto op = SceneManager::LoadSceneAsync("Big");
  op->SetAllowSceneActivation(false);
  int completed = 0;
  op->Completed.Subscribe([&](AsyncOperation&) { ++completed; });
  // Starts below zero so that a first progress of 0 still passes the strict comparison.
  float last = -1;
  for (int i = 0; i < 4; ++i) {
    d.Step();
    EXPECT_GT(op->Progress(), last);
    last = op->Progress();
  }
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  d.Step(5);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(d.Find("InBig"), nullptr);
  op->SetAllowSceneActivation(true);
  d.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_NE(d.Find("InBig"), nullptr);
}

TEST(FrameHooks, AHookRemovingItselfOrAnotherSkipsNothingElse) {
  Driver d;
  std::vector<int> ran;
  int32_t second = 0;
  // The hook captures first by reference and reads it when the phase runs, by which time AddHook
  // has returned and set it.
  int32_t first = d.World().AddHook(FramePhase::LateUpdate, 0, [&] {
    ran.push_back(1);
    d.World().RemoveHook(first);
  });
  second = d.World().AddHook(FramePhase::LateUpdate, 1, [&] { ran.push_back(2); });
  d.World().AddHook(FramePhase::LateUpdate, 2, [&] {
    ran.push_back(3);
    d.World().RemoveHook(second);
  });
  d.Step(2);
  // Frame one runs 1, 2, 3: hook 1 drops itself without hiding 2, and hook 3 drops 2 after it ran.
  // Frame two has only 3 left.
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 3}));
}

// A scene's objects go last made first: one made later may lean on one made earlier (a battle's
// fighters on its managers) as it is put away, never the other way round.
TEST(Scenes, AnUnloadedSceneDestroysItsLaterObjectsFirst) {
  Driver d;
  std::vector<bool> heard;
  SceneManager::Register("Battle", [&](Scene&) {
    auto* manager = GameObject::Create("Manager")->AddComponent<Manager>();
    for (int i = 0; i < 3; ++i) {
      auto* user = GameObject::Create("User")->AddComponent<User>();
      // Kept as a weak pointer, so users do not prolong the flag's life.
      user->manager = manager->alive;
      user->heard = &heard;
    }
  });
  SceneManager::Register("Lobby", [](Scene&) { GameObject::Create("InLobby"); });
  ASSERT_TRUE(SceneManager::LoadScene("Battle"));
  d.Step();
  // Unloads Battle while heard still exists; users hold a raw pointer to it, and it is destroyed
  // before the Driver.
  SceneManager::LoadScene("Lobby");
  d.Step();
  EXPECT_EQ(heard, (std::vector<bool>{true, true, true})) << "each user met its manager alive";
}
