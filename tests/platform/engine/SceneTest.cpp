#include <gtest/gtest.h>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

using namespace Engine;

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
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 3}));
}
