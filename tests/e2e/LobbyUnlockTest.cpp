// A feature unlocked by a battle, through the real game and embedded backend: a returning player
// wins chapter 1 from the lobby and comes back to its announcements, the patrol's icon flying to
// its button and its tutorial played by taps to its end, stored on the backend.
#include <gtest/gtest.h>

#include <string>

#include "data/Tutorial.h"
#include "network/server/BackendServer.h"
#include "network/server/Tutorial.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/LobbyScene.h"
#include "tests/common/TutorialTaps.h"
#include "tests/e2e/ModeBattleFixture.h"
#include "tutorial/TutorialManager.h"

namespace {

using namespace ModeBattle;
namespace Gateway = Ostrelvane::Network::BackendServer;

constexpr int32_t PATROL_TUTORIAL = 1400;
constexpr const char* UNLOCK = "Canvas/Canvas3/SafeArea/ContentUnlockPopup/";
constexpr const char* LEVEL_UP_POPUP = "Canvas/Canvas2/SafeArea/LevelUpPopup/";
constexpr const char* CHAPTER = "Canvas/Canvas3/SafeArea/ChapterUnlockPopup/";
constexpr const char* PATROL = "Canvas/Canvas0/SafeArea/MainPopup/PatrolGroup/Patrol";

class e2e : public ModeBattleFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  [[nodiscard]] Ostrelvane::LobbyScene* Lobby() {
    Engine::GameObject* go = driver->Find("LobbyScene");
    return go != nullptr ? go->GetComponent<Ostrelvane::LobbyScene>() : nullptr;
  }
  [[nodiscard]] std::string Body() { return Text(std::string(UNLOCK) + "Panel/Body"); }
  // Answers the popup's Ok once it has opened, when it is the one shown.
  bool AnswerIfShown(const char* popup) {
    if (!Shown(std::string(popup) + "Panel")) return false;
    driver->StepSeconds(0.5f);
    const bool ok = driver->Click(std::string(popup) + "Panel/Ok");
    driver->Step();
    return ok;
  }
  [[nodiscard]] bool ClearedOnTheBackend(int32_t idx) {
    auto* mirror = Network()->server()->GetData<Gateway::Tutorial>(Gateway::BackendServer::TutorialTableName);
    auto* info = mirror != nullptr ? mirror->GetTutorialInfo(idx) : nullptr;
    return info != nullptr && info->clear;
  }
};

TEST_F(e2e, LobbyUnlockTutorial) {
  Account account;
  account.bestChapter = 1;
  account.openTutorials = {PATROL_TUTORIAL};
  ASSERT_NO_FATAL_FAILURE(PrepareAccount(account));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel")) << "nothing new before the battle";
  ASSERT_FALSE(Network()->data().tutorial().GetTutorialInfo(PATROL_TUTORIAL)->clear);

  ASSERT_NO_FATAL_FAILURE(
      EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  ASSERT_TRUE(Console("nodamage 1"));
  PlayFor(5);
  ASSERT_TRUE(Console("win"));
  ASSERT_TRUE(Play([&] { return Shown(std::string(STAGE_RESULT) + "/Panel/Ok"); }, 20)) << "no result";
  Tap(std::string(STAGE_RESULT) + "/Panel/Ok");
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby" && Lobby() != nullptr; }, 10));
  EXPECT_EQ(Network()->data().stage().bestChapter(), 2);

  // What the win opened, one popup at a time: the patrol first in the table (stage 2 is still
  // chapter 1's, so no chapter popup comes before it, nor a level-up at this experience).
  driver->StepSeconds(1.5f);  // the wipe after a battle
  EXPECT_FALSE(Shown(std::string(LEVEL_UP_POPUP) + "Panel"));
  EXPECT_FALSE(Shown(std::string(CHAPTER) + "Panel"));
  ASSERT_TRUE(Until([&] { return Shown(std::string(UNLOCK) + "Panel"); }, 3));
  EXPECT_NE(Body().find("Patrol"), std::string::npos) << Body();

  // The icon flies to the centre of the patrol button, then the popup goes.
  const Engine::Vector2 target = TestCommon::RectCentre(*driver, PATROL);
  ASSERT_TRUE(AnswerIfShown(UNLOCK));
  ASSERT_TRUE(Shown(std::string(UNLOCK) + "Fly"));
  auto* fly = driver->Find(std::string(UNLOCK) + "Fly");
  const Engine::Rect root = driver->Find("Canvas/Canvas3/SafeArea/ContentUnlockPopup")
                                ->GetComponent<Gui::RectTransform>()
                                ->ScreenRect();
  const float scale = Gui::UiSystem::ScaleAt(*fly);
  ASSERT_TRUE(Until([&] { return !Shown(std::string(UNLOCK) + "Panel"); }, 2));
  const Engine::Vector2 landed = fly->GetComponent<Gui::RectTransform>()->AnchoredPosition();
  EXPECT_NEAR(root.x + landed.x * scale, target.x, 1.0f);
  EXPECT_NEAR(root.y + landed.y * scale, target.y, 1.0f);

  // The patrol's tutorial, tapped through: its dialog, the highlighted button, its last dialog.
  ASSERT_TRUE(Until([&] { return Lobby()->Tutorials()->GetCurrentIdx() == PATROL_TUTORIAL; }, 2));
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel")) << "the next announcement waits for the tutorial";
  ASSERT_TRUE(TestCommon::PassHighlightTutorial(*driver, PATROL));
  ASSERT_TRUE(Until([&] { return !Lobby()->Tutorials()->IsPlaying(); }, 2));
  EXPECT_TRUE(Network()->data().tutorial().GetTutorialInfo(PATROL_TUTORIAL)->clear);
  ASSERT_TRUE(Until([&] { return ClearedOnTheBackend(PATROL_TUTORIAL); }, 2));

  // The highlighted tap opened the patrol: a full-screen popup holds the walk until it closes.
  const std::string patrol = "Canvas/Canvas2/SafeArea/PatrolPopup";
  ASSERT_TRUE(Until([&] { return Shown(patrol); }, 2)) << "the tutorial's tap opens the patrol";
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  Tap(patrol + "/Panel/Close");

  // Then the next of the win's unlocks, the shop.
  ASSERT_TRUE(Until([&] { return Shown(std::string(UNLOCK) + "Panel"); }, 3));
  EXPECT_NE(Body().find("Shop"), std::string::npos) << Body();
  EXPECT_EQ(ReloadDifferences(), "");
}

}  // namespace
