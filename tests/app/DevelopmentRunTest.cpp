/*
 * Starts the game directly in the lobby or the battle instead of the title and checks that the
 * scene brings up the start-up by itself. In both cases the network client must exist and report
 * simulation mode. The lobby test goes on to the application settings, a repeated start-up call,
 * the scene wipe and the hub's texts; the battle test leaves for the lobby and follows the scene
 * loads.
 */
#include <string>
#include <vector>

#include "core/SceneManager.h"
#include "data/Currency.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "platform/engine/Scene.h"
#include "tests/app/AppFixture.h"
#include "ui/framework/SceneTransitionEffect.h"

using namespace AppTest;
using Ostrelvane::ApplicationManager;

namespace {

class DevelopmentRun : public GameFixture {
 protected:
  // Null when either the object or its component is not found, so the caller asserts on the result
  // before using it.
  [[nodiscard]] Ostrelvane::UI::SceneTransitionEffect* Transition() {
    Engine::GameObject* go = driver->Find("Canvas/Canvas5/SafeArea/SceneTransitionEffect");
    return go != nullptr ? go->GetComponent<Ostrelvane::UI::SceneTransitionEffect>() : nullptr;
  }
};

TEST_F(DevelopmentRun, TheLobbyEnteredFirstStartsUpInDevelopmentModeAndFadesIn) {
  StartIn("Lobby");
  ASSERT_NE(Network(), nullptr) << "the lobby ran the start-up";
  EXPECT_TRUE(Network()->simulation());
  EXPECT_EQ(ApplicationManager::StartScene(), Scene::Lobby);
  EXPECT_EQ(ApplicationManager::TargetFrameRate(), 60);
  EXPECT_EQ(ApplicationManager::VSyncCount(), 0);
  EXPECT_FALSE(ApplicationManager::MultiTouchEnabled());
  EXPECT_EQ(ApplicationManager::SleepTimeout(), ApplicationManager::SLEEP_NEVER);
  EXPECT_EQ(Ostrelvane::SceneManager::Instance()->curScene(), Scene::Lobby);
  // A second start-up call changes nothing but the recorded scene.
  ApplicationManager::Initialize(Scene::Title);
  EXPECT_TRUE(Network()->simulation()) << "only the first call chooses the mode";
  EXPECT_EQ(Ostrelvane::SceneManager::Instance()->curScene(), Scene::Lobby);

  auto* transition = Transition();
  ASSERT_NE(transition, nullptr);
  // The wipe fades in only after a battle.
  EXPECT_FALSE(transition->GetGameObject().ActiveSelf());

  // The lobby's hub shows the chosen stage and the player's currencies.
  Network()->data().currency().SetCurrency(CurrencyType::Gold, Ostrelvane::BigInteger(1234));
  driver->Step();
  EXPECT_EQ(Text("Canvas/Canvas0/SafeArea/MainPopup/StageName"), "STAGE 1-1");
  EXPECT_EQ(Text("Canvas/Canvas0/SafeArea/MainMenu/Bar/Shop/Normal"), "Shop");
  EXPECT_FALSE(Text("Canvas/Canvas3/SafeArea/CurrencyGroup/Slots/Gold/Amount").empty());
}

TEST_F(DevelopmentRun, TheBattleEnteredFirstStartsUpAndIsLeftForTheLobby) {
  StartIn("Game");
  ASSERT_NE(Network(), nullptr);
  EXPECT_TRUE(Network()->simulation());
  std::vector<std::string> loads;
  // Subscribed after StartIn, so the load of the battle itself is not in the list and only the way
  // out is: Loading, then Lobby.
  Engine::SceneManager::SceneLoaded().Subscribe([&](Engine::Scene& s) { loads.push_back(s.Name()); });
  ASSERT_TRUE(LeaveBattle());
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Lobby"}));
  EXPECT_EQ(Ostrelvane::SceneManager::Instance()->lastScene(), Scene::Game);
}

}  // namespace
