// The lobby's announcements after a battle, one at a time, with the tutorial of an unlock in
// between, over the real lobby and the authored tutorials.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "data/Tutorial.h"
#include "data/User.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "tests/common/TutorialTaps.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "tutorial/TutorialManager.h"

namespace {

using LobbyTest::LobbyFixture;

constexpr const char* UNLOCK = "Canvas/Canvas3/SafeArea/ContentUnlockPopup/";
constexpr const char* LEVEL_UP = "Canvas/Canvas2/SafeArea/LevelUpPopup/";
constexpr const char* CHAPTER = "Canvas/Canvas3/SafeArea/ChapterUnlockPopup/";

class PopupQueueTest : public LobbyFixture {
 protected:
  void SetUp() override {
    LobbyFixture::SetUp();
    LinkConfigFiles();
  }
  // Enters the lobby with the data changed first, as a battle's result leaves it.
  void StartLobbyAfter(const std::function<void(Ostrelvane::Network::IDataManager&)>& change) {
    Ostrelvane::ApplicationManager::Initialize(Scene::Lobby);
    change(Network()->data());
    Engine::SceneManager::LoadScene("Lobby");
    driver->Step(2);
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr && Network()->server()->IsInitialized(); }));
    driver->StepSeconds(0.6f);  // the first popup's opening
  }
  // Every menu marked as announced except the listed ones, then the walk run again.
  void Announce(std::initializer_list<MenuType> fresh) {
    auto& unlocks = Network()->data().contentUnlock();
    for (const auto& info : unlocks.unlockInfos())
      unlocks.SetUnlock(info.type, unlocks.IsUnlock(info.type) &&
                                       std::find(fresh.begin(), fresh.end(), info.type) == fresh.end());
    Lobby()->CompleteTutorial(0);  // as a tutorial's end does
    driver->Step(2);
  }
  [[nodiscard]] std::string Body() { return Text(std::string(UNLOCK) + "Panel/Body"); }
  bool Ok(const char* popup) {
    driver->StepSeconds(0.5f);  // its opening
    const bool ok = driver->Click(std::string(popup) + "Panel/Ok");
    driver->Step();
    return ok;
  }
};

TEST_F(PopupQueueTest, ADevelopmentRunAnnouncesNothingAlreadyOpen) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  driver->StepSeconds(1);
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  EXPECT_FALSE(Shown(std::string(LEVEL_UP) + "Panel"));
  const auto& unlocks = Network()->data().contentUnlock();
  for (const auto& info : unlocks.unlockInfos())
    EXPECT_EQ(info.unlocked, unlocks.IsUnlock(info.type)) << static_cast<int>(info.type);
}

TEST_F(PopupQueueTest, AChangedLevelComesFirstThenTheChapterThenTheUnlocks) {
  ASSERT_NO_FATAL_FAILURE(StartLobbyAfter([](Ostrelvane::Network::IDataManager& data) {
    data.user().SetPrevLevel(data.user().level());
    data.user().SetLevel(data.user().level() + 1);
    data.stage().SetBestChapter(2);
    data.stage().SetUpdateBestChapter(true);
  }));
  auto& user = Network()->data().user();
  ASSERT_TRUE(Shown(std::string(LEVEL_UP) + "Panel"));
  EXPECT_EQ(Text(std::string(LEVEL_UP) + "Panel/Level"), std::to_string(user.level()));
  EXPECT_EQ(user.prevLevel(), user.level());
  // The full-screen level-up holds the rest back however long it stays.
  EXPECT_TRUE(Lobby()->IsFullScreenPopupShown());
  driver->StepSeconds(2);
  EXPECT_FALSE(Shown(std::string(CHAPTER) + "Panel"));
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  ASSERT_TRUE(Ok(LEVEL_UP));
  ASSERT_TRUE(Until([&] { return Shown(std::string(CHAPTER) + "Panel"); }, 2));
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  EXPECT_FALSE(Network()->data().stage().updateBestChapter());
  ASSERT_TRUE(Ok(CHAPTER));
  // Level 2 opens the attendance, ahead of the patrol in the table.
  ASSERT_TRUE(Until([&] { return Shown(std::string(UNLOCK) + "Panel"); }, 2));
  EXPECT_NE(Body().find("Attendance"), std::string::npos) << Body();
}

TEST_F(PopupQueueTest, AChapterPopupOnlyFromTheSecondChapter) {
  for (const int32_t best : {1, 2}) {
    SCOPED_TRACE(best);
    if (best == 2) {
      TearDown();
      SetUp();
    }
    ASSERT_NO_FATAL_FAILURE(StartLobbyAfter([best](Ostrelvane::Network::IDataManager& data) {
      data.stage().SetBestChapter(best);
      data.stage().SetUpdateBestChapter(true);
      data.contentUnlock().UpdateUnlock();  // only the chapter is news
    }));
    driver->StepSeconds(0.5f);
    EXPECT_EQ(Shown(std::string(CHAPTER) + "Panel"), best == 2);
    EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  }
}

TEST_F(PopupQueueTest, AnUnlockFliesToItsButtonThenItsTutorialPlaysBeforeTheNextUnlock) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  auto& data = Network()->data();
  ASSERT_FALSE(data.tutorial().GetTutorialInfo(1400)->clear);
  // Back from the first chapter's clear: the patrol (with its tutorial) and the shop open.
  data.stage().SetBestChapter(2);
  Announce({MenuType::menu_patrol, MenuType::menu_shop});

  ASSERT_TRUE(Shown(std::string(UNLOCK) + "Panel"));
  EXPECT_NE(Body().find("Patrol"), std::string::npos) << Body();
  const std::string patrol = std::string(LobbyTest::MAIN) + "PatrolGroup/Patrol";
  const Engine::Vector2 target = TestCommon::RectCentre(*driver, patrol);
  driver->StepSeconds(0.5f);  // its opening
  ASSERT_TRUE(driver->Click(std::string(UNLOCK) + "Panel/Ok"));
  driver->Step();
  ASSERT_TRUE(Shown(std::string(UNLOCK) + "Fly"));
  // The icon lands on the centre of the button's rectangle, then the popup goes.
  const Engine::Rect root = driver->Find("Canvas/Canvas3/SafeArea/ContentUnlockPopup")
                                ->GetComponent<Gui::RectTransform>()
                                ->ScreenRect();
  auto* fly = driver->Find(std::string(UNLOCK) + "Fly");
  const float scale = Gui::UiSystem::ScaleAt(*fly);
  ASSERT_TRUE(Until([&] { return !Shown(std::string(UNLOCK) + "Panel"); }, 2));
  const Engine::Vector2 landed = fly->GetComponent<Gui::RectTransform>()->AnchoredPosition();
  EXPECT_NEAR(root.x + landed.x * scale, target.x, 1.0f);
  EXPECT_NEAR(root.y + landed.y * scale, target.y, 1.0f);

  // The patrol's tutorial, with the shop's announcement held back until it ends.
  ASSERT_TRUE(Until([&] { return Lobby()->Tutorials()->GetCurrentIdx() == 1400; }, 1));
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  ASSERT_TRUE(TestCommon::PassHighlightTutorial(*driver, patrol));
  ASSERT_TRUE(Until([&] { return !Lobby()->Tutorials()->IsPlaying(); }, 2));
  EXPECT_TRUE(data.tutorial().GetTutorialInfo(1400)->clear);
  // The tutorial's touch opened the patrol; the next announcement waits until it is closed.
  ASSERT_TRUE(Until([&] { return Lobby()->Patrol() != nullptr && Lobby()->Patrol()->IsShow(); }, 2));
  driver->Step(30);
  EXPECT_FALSE(Shown(std::string(UNLOCK) + "Panel"));
  Lobby()->Patrol()->Close();
  ASSERT_TRUE(Until([&] { return Shown(std::string(UNLOCK) + "Panel"); }, 2));
  EXPECT_NE(Body().find("Shop"), std::string::npos) << Body();
}

TEST_F(PopupQueueTest, AClearedTutorialDoesNotStopTheWalk) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  auto& data = Network()->data();
  data.tutorial().Clear(1400);
  data.stage().SetBestChapter(2);
  Announce({MenuType::menu_patrol, MenuType::menu_shop});
  ASSERT_TRUE(Shown(std::string(UNLOCK) + "Panel"));
  EXPECT_NE(Body().find("Patrol"), std::string::npos) << Body();
  ASSERT_TRUE(Ok(UNLOCK));
  // Straight on to the shop once the icon has landed, no tutorial between.
  ASSERT_TRUE(Until(
      [&] { return Shown(std::string(UNLOCK) + "Panel") && Body().find("Shop") != std::string::npos; }, 3))
      << Body();
  EXPECT_FALSE(Lobby()->Tutorials()->IsPlaying());
  EXPECT_TRUE(data.contentUnlock().GetUnlockInfo(MenuType::menu_patrol)->unlocked);
}

TEST_F(PopupQueueTest, AnUnchangedLevelAnswersAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  bool answered = false;
  Lobby()->ShowLevelUpPopup([&](bool) { answered = true; });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(Shown(std::string(LEVEL_UP) + "Panel"));
}

}  // namespace
