#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadScene.h"
#include "core/SceneManager.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

using Ostrelvane::SceneManager;

namespace {

// The four scenes with nothing in them but the loading scene's controller; each load is logged
// with the progress the loading routine had seen.
class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<Engine::Driver>();
    Engine::SceneManager::Register(
        "Title", [](Engine::Scene&) {}, 1);
    Engine::SceneManager::Register(
        "Loading",
        [](Engine::Scene&) { Engine::GameObject::Create("Loading")->AddComponent<Ostrelvane::LoadScene>(); },
        1);
    Engine::SceneManager::Register(
        "Lobby", [](Engine::Scene&) {}, 4);
    Engine::SceneManager::Register(
        "Game", [](Engine::Scene&) {}, 6);
    Engine::SceneManager::SceneLoaded().Subscribe([this](Engine::Scene& s) { loaded.push_back(s.Name()); });
    manager = SceneManager::Instance();
    ASSERT_NE(manager, nullptr);
  }

  std::unique_ptr<Engine::Driver> driver;
  SceneManager* manager = nullptr;
  std::vector<std::string> loaded;
};

TEST_F(SceneManagerTest, AChangeThroughLoadingPassesLoadingThenTheTarget) {
  manager->Initialize(Scene::Lobby);
  EXPECT_EQ(manager->curScene(), Scene::Lobby);
  manager->LoadScene(Scene::Game, true);
  EXPECT_EQ(manager->lastScene(), Scene::Lobby);
  EXPECT_EQ(manager->nextScene(), Scene::Game);
  driver->Step();
  EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
  EXPECT_EQ(manager->curScene(), Scene::Loading);
  ASSERT_TRUE(driver->StepUntil([&] { return manager->curScene() == Scene::Game; }, 30));
  EXPECT_EQ(loaded, (std::vector<std::string>{"Loading", "Game"}));
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Game");
  EXPECT_EQ(manager->lastScene(), Scene::Lobby) << "only a change request moves the last scene";
}

TEST_F(SceneManagerTest, TheLoadingSceneSwitchesOnceTheLoadReachesNinetyPercent) {
  // The background load is watched from the loading scene's first frame: the target must not
  // arrive before its load frames have passed, and must arrive in the frame after 90 %.
  manager->Initialize(Scene::Title);
  manager->LoadScene(Scene::Game, true);
  driver->Step();
  ASSERT_EQ(manager->curScene(), Scene::Loading);
  int frames = 0;
  while (manager->curScene() == Scene::Loading && frames < 30) {
    driver->Step();
    ++frames;
  }
  EXPECT_EQ(manager->curScene(), Scene::Game);
  EXPECT_GE(frames, 5) << "the target's six load frames are waited for";
  EXPECT_LE(frames, 8) << "the switch follows the 90 % mark without waiting further";
}

TEST_F(SceneManagerTest, ADirectChangeSkipsLoadingAndOtherScenesLeaveTheCurrentOne) {
  manager->Initialize(Scene::Title);
  manager->LoadScene(Scene::Lobby, false);
  driver->Step();
  EXPECT_EQ(loaded, std::vector<std::string>{"Lobby"});
  EXPECT_EQ(manager->curScene(), Scene::Lobby);
  Engine::SceneManager::Register(
      "Preview", [](Engine::Scene&) {}, 1);
  Engine::SceneManager::LoadScene("Preview");
  driver->Step();
  EXPECT_EQ(manager->curScene(), Scene::Lobby) << "a scene that is not a game scene changes nothing";
}

TEST_F(SceneManagerTest, AChangeBeforeTheStartUpIsRefused) {
  manager->LoadScene(Scene::Lobby, true);
  driver->Step(3);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(manager->nextScene(), Scene::Title);
}

TEST(SceneNames, ReadBackAndRefuseOthers) {
  for (Scene s : {Scene::Title, Scene::Loading, Scene::Lobby, Scene::Game})
    EXPECT_EQ(Ostrelvane::ParseScene(Ostrelvane::SceneName(s)), s);
  EXPECT_EQ(Ostrelvane::ParseScene("lobby"), std::nullopt);
  EXPECT_EQ(Ostrelvane::ParseScene(""), std::nullopt);
}

}  // namespace
