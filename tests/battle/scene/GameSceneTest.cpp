// The battle scene in the whole game, headless: a development run enters "Game" on the embedded
// backend in a fresh folder with the real pack and templates; the scene's popups are answered by
// tapping their named buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/GameResultInfo.h"
#include "core/IOPOption.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "core/SoundManager.h"
#include "data/Option.h"
#include "data/Stage.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScene.h"
#include "tables/TableConstraints.h"
#include "tests/app/AppFixture.h"
#include "tests/common/BattleRoad.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/battle/RandomGoldPopup.h"

namespace {

using Ostrelvane::GameScene;

constexpr const char* LEVEL_UP = "Canvas/Canvas2/SafeArea/GameLevelUpPopup";
constexpr const char* LUCKY_BOX = "Canvas/Canvas4/SafeArea/LuckyBoxPopup";
constexpr const char* LUCKY_RESULT = "Canvas/Canvas4/SafeArea/LuckyBoxResultPopup";
constexpr const char* PAUSE = "Canvas/Canvas4/SafeArea/GamePausePopup";
constexpr const char* RANDOM_GOLD = "Canvas/Canvas4/SafeArea/RandomGoldPopup";
constexpr const char* EXIT = "Canvas/Canvas4/SafeArea/ButtonActionPopup";
// The trailing slash is part of the value, so a test gets a button's path by adding its bare name,
// as in TOP_BAR + "Pause".
constexpr const char* TOP_BAR = "Canvas/Canvas1/SafeArea/GameUpperUI/Bar/";

// Adds to the game fixture a record of the scenes loaded, look-ups for the battle scene and its
// mode, and the way into a running battle. The look-ups search again on each call, so they follow
// scene changes.
class GameSceneTest : public AppTest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    _loadToken = Engine::SceneManager::SceneLoaded().Subscribe(
        [this](Engine::Scene& s) { loads.push_back(s.Name()); });
  }
  void TearDown() override {
    // The handler captures this fixture and writes to loads, so it has to be gone before the
    // fixture is destroyed.
    Engine::SceneManager::SceneLoaded().Unsubscribe(_loadToken);
    GameFixture::TearDown();
  }

  // Null while no object of that name exists or it carries no GameScene component.
  [[nodiscard]] GameScene* Scene() {
    Engine::GameObject* go = driver->Find("GameScene");
    return go != nullptr ? go->GetComponent<GameScene>() : nullptr;
  }
  // Null until the scene, its manager and the manager's mode all exist, so the tests can poll it
  // from the moment the scene starts loading.
  [[nodiscard]] Ostrelvane::GameMode* Mode() {
    GameScene* scene = Scene();
    return scene != nullptr && scene->gameManager() != nullptr ? scene->gameManager()->currentMode()
                                                               : nullptr;
  }
  // Enters the battle and answers the start-of-battle choice (with gold) when one opens, so the
  // battle runs.
  void EnterBattle() {
    // An ASSERT that fails in here only returns from this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    StartIn("Game");
    ASSERT_TRUE(Until([&] { return Mode() != nullptr; }, 5));
    driver->StepSeconds(1.2f);  // the fade-in
    // Through the intro, its choice and the first battle's tutorial, as a player passes them.
    ASSERT_TRUE(TestCommon::PlayUntilHud(*driver, 30 * 60));
    // PlayUntilHud returns as soon as the pause button shows and looks only at the level-up
    // popup's first card. This waits further, until time runs and the whole popup is hidden.
    ASSERT_TRUE(Until([&] { return Engine::Time::timeScale() > 0 && !Shown(LEVEL_UP); }, 30));
  }
  void Answer(const std::string& button) {
    ASSERT_TRUE(driver->Click(button)) << button;
    driver->StepSeconds(0.3f);  // a level-up pick reports after its delay
  }
  // Steps one frame after the click, so the caller can check the outcome straight away. A failed
  // click is reported here but does not end the calling test.
  void Tap(const std::string& path) {
    ASSERT_TRUE(driver->Click(path)) << path;
    driver->Step();
  }

  // Names of loaded scenes in load order. Tests clear it just before they leave the battle, so
  // that only the loads which follow are judged.
  std::vector<std::string> loads;

 private:
  uint64_t _loadToken = 0;
};

TEST_F(GameSceneTest, StartLoadsTheStartingPopupsAndEntersTheHandedOverMode) {
  StartIn("Game");
  ASSERT_TRUE(Until([&] { return Mode() != nullptr; }, 5));
  EXPECT_EQ(Mode()->gameModeType(), GameModeType::Stage) << "a saved mode of 0 is a stage battle";
  // Find also returns hidden objects, so this proves loading only. The Shown checks at the end
  // prove that the two lucky box popups wait inactive.
  for (const char* loaded :
       {LEVEL_UP, LUCKY_BOX, LUCKY_RESULT, "Canvas/Canvas5/SafeArea/SceneTransitionEffect"})
    EXPECT_NE(driver->Find(loaded), nullptr) << loaded;
  for (const char* later : {PAUSE, RANDOM_GOLD, EXIT, "Canvas/Canvas4/SafeArea/StageResultPopup"})
    EXPECT_EQ(driver->Find(later), nullptr) << later << " is loaded only when first used";
  EXPECT_FALSE(Shown(LUCKY_BOX));
  EXPECT_FALSE(Shown(LUCKY_RESULT));
}

// Pause, lucky box and level-up popups: resuming is allowed while at most one is still shown.
TEST_F(GameSceneTest, ResumeAbleWhileAtMostOneOfTheThreePopupsIsShown) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  GameScene* scene = Scene();
  EXPECT_TRUE(scene->GetResumeAble()) << "the pause popup is not loaded yet";
  // The pause popup is loaded on first use. Opening and closing it once gives the set helper below
  // an object to switch, where Find would still return null.
  scene->OnPause(true);
  scene->OnPause(false);
  // Switches the objects directly, without going through the popups' own opening and closing, so
  // that only what is shown differs between the cases.
  auto set = [&](const char* path, bool show) { driver->Find(path)->SetActive(show); };
  struct Case {
    bool pause, luckyBox, levelUp, resumeAble;
  };
  // All eight combinations: the four with none or one shown allow resuming, the four with two or
  // three do not.
  for (const Case& c : std::vector<Case>{{false, false, false, true},
                                         {true, false, false, true},
                                         {false, true, false, true},
                                         {false, false, true, true},
                                         {true, true, false, false},
                                         {true, false, true, false},
                                         {false, true, true, false},
                                         {true, true, true, false}}) {
    set(PAUSE, c.pause);
    set(LUCKY_BOX, c.luckyBox);
    set(LEVEL_UP, c.levelUp);
    EXPECT_EQ(scene->GetResumeAble(), c.resumeAble) << c.pause << c.luckyBox << c.levelUp;
  }
}

TEST_F(GameSceneTest, RandomGoldIsAShareOfTheChaptersFastSweepGold) {
  using Ostrelvane::GameScene;
  struct Case {
    int32_t fastSweepGold;
    GoldType type;
    int32_t gold;
  };
  // A jackpot is half, a big prize a tenth and a small one a fiftieth, with fractions dropped: 7
  // gives 3 rather than 3.5, and a tenth of 7 gives 0. The last type pays nothing here.
  for (const Case& c : std::vector<Case>{{7, GoldType::Jackpot, 3},
                                         {7, GoldType::Big, 0},
                                         {7, GoldType::Small, 0},
                                         {7, GoldType::Last, 0},
                                         {1500, GoldType::Jackpot, 750},
                                         {1500, GoldType::Big, 150},
                                         {1500, GoldType::Small, 30}})
    EXPECT_EQ(GameScene::RandomGoldAmount(c.fastSweepGold, c.type), c.gold)
        << c.fastSweepGold << " " << static_cast<int>(c.type);

  // The card game in battle: paused while it is open, its prize adds its gold once and play resumes.
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  const auto* stage = Network()->data().stage().GetStageInfo(Mode()->currentLevel());
  ASSERT_NE(stage, nullptr);
  // The battle may already have earned gold, so the prize is checked as a difference from this
  // count.
  const int32_t before = Mode()->RewardCount(RewardType::REWARD_GOLD);
  Scene()->gameManager()->ShowRandomGold();
  driver->Step();
  EXPECT_TRUE(Shown(RANDOM_GOLD));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
  const auto* popup = driver->Find(RANDOM_GOLD)->GetComponent<Ostrelvane::UI::RandomGoldPopup>();
  ASSERT_NE(popup, nullptr);
  // Read before any card is tapped and compared with the payout afterwards, so the prize has to be
  // settled by the time the popup is open.
  const GoldType prize = popup->winningType();
  ASSERT_TRUE(TestCommon::PlayGoldCards(*driver));
  EXPECT_EQ(Mode()->RewardCount(RewardType::REWARD_GOLD) - before,
            GameScene::RandomGoldAmount(stage->fastSweepGold, prize));
  EXPECT_FALSE(Shown(RANDOM_GOLD));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(GameSceneTest, LuckyBoxGrantsThenResumesWhenItsResultIsAcknowledged) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  const int32_t gold = Mode()->RewardCount(RewardType::REWARD_GOLD);
  Scene()->gameManager()->ShowLuckyBox();
  driver->Step();
  ASSERT_TRUE(Shown(LUCKY_BOX));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
  // The roulette is left to run out by itself here, without the skip button, hence the long limit
  // of 900 frames.
  ASSERT_TRUE(driver->StepUntil([&] { return Shown(std::string(LUCKY_RESULT) + "/Panel/Ok"); }, 900));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0) << "paused until the result is acknowledged";
  // The OK button is still growing when it first shows, so it gets a moment before the tap.
  driver->StepSeconds(0.3f);
  Tap(std::string(LUCKY_RESULT) + "/Panel/Ok");
  EXPECT_FALSE(Shown(LUCKY_BOX));
  EXPECT_FALSE(Shown(LUCKY_RESULT));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1);
  // Each skill pick raises its skill to the level it named.
  const auto* box = driver->Find(LUCKY_BOX)->GetComponent<Ostrelvane::UI::LuckyBoxPopup>();
  ASSERT_NE(box, nullptr);
  ASSERT_FALSE(box->resultSkillList().empty());
  for (const auto& pick : box->resultSkillList()) {
    // Other kinds of pick have no entry among the obtained skills to compare with.
    if (pick.selectItemType != SelectItemType::Skill) continue;
    const auto it = Mode()->obtainedSkills().find(pick.type);
    ASSERT_NE(it, Mode()->obtainedSkills().end());
    // At least, not exactly: if the same skill is picked twice, at levels 2 and 3, it ends at 3
    // and the first pick must still pass.
    EXPECT_GE(it->second, pick.level) << static_cast<int>(pick.type);
  }
  EXPECT_EQ(Mode()->RewardCount(RewardType::REWARD_GOLD), gold);
}

TEST_F(GameSceneTest, PauseResumesToTheKeptSpeedAndTheHomeDialogLeavesOnlyByItsCancelButton) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  // Fast forward is switched on first, so that resuming to the kept speed can be told from
  // resuming to the normal speed of 1.
  Tap(std::string(TOP_BAR) + "FastForward");
  Tap(std::string(TOP_BAR) + "Pause");
  ASSERT_TRUE(Shown(PAUSE));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
  Tap(std::string(PAUSE) + "/Panel/Resume");
  EXPECT_FALSE(Shown(PAUSE));
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), Ostrelvane::Table::Constraints::FAST_FORWARD_SPEED);

  Tap(std::string(TOP_BAR) + "Pause");
  Tap(std::string(PAUSE) + "/Panel/Home");
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(Shown(EXIT));
  // The roles run against the button names: Ok returns to the pause popup and Cancel leaves the
  // battle.
  const std::string dialog = std::string(EXIT) + "/Panel/";
  EXPECT_EQ(Text(dialog + "Title"), Ostrelvane::Localization::Get("info_078"));
  EXPECT_EQ(Text(dialog + "Message"), Ostrelvane::Localization::Get("info_079"));
  EXPECT_EQ(Text(dialog + "Ok/Label"), Ostrelvane::Localization::Get("info_081"));
  EXPECT_EQ(Text(dialog + "Cancel/Label"), Ostrelvane::Localization::Get("info_080"));
  EXPECT_FALSE(Shown(dialog + "Close")) << "a close would answer as the leave button does";
  Tap(dialog + "Ok");
  EXPECT_FALSE(Shown(EXIT));
  EXPECT_TRUE(Shown(PAUSE)) << "the confirm button keeps the paused battle";
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0);
  loads.clear();

  Tap(std::string(PAUSE) + "/Panel/Home");
  driver->StepSeconds(0.5f);
  Tap(dialog + "Cancel");
  driver->StepSeconds(0.3f);
  EXPECT_TRUE(loads.empty()) << "the scene waits for the fade-out";
  ASSERT_TRUE(Until([&] { return !loads.empty() && loads.back() == "Lobby"; }, 5));
  // Leaving goes through the Loading scene, and the exact list also rules out any repeated or
  // additional load.
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading", "Lobby"}));
}

TEST_F(GameSceneTest, TheSoundChoiceMutesBothAndIsWrittenToTheOptionFile) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  auto& option = Network()->data().option();
  // The sound button is expected to turn both off, which shows only if both start on.
  ASSERT_TRUE(option.sfx && option.bgm);
  Tap(std::string(TOP_BAR) + "Pause");
  Tap(std::string(PAUSE) + "/Panel/Sound");
  EXPECT_FALSE(option.sfx);
  EXPECT_FALSE(option.bgm);
  // What the next start reads back.
  option.SetSfx(true);
  option.SetBgm(true);
  // Both flags were just switched back on in memory, so a false after this read can only have come
  // from the file.
  Ostrelvane::IOProcessManager::Read(Ostrelvane::IOProcessType::Option);
  EXPECT_FALSE(option.sfx);
  EXPECT_FALSE(option.bgm);
}

TEST_F(GameSceneTest, TheResultShowsTheModesPopupAndClosingFadesToTheLobby) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  // The fifth argument, 12, is the kill count that the popup has to show below.
  Ostrelvane::UI::GameResultInfo result(true, 1, 61, 0, 12, true, false, {});
  Scene()->gameManager()->Result(result);
  const std::string popup = "Canvas/Canvas4/SafeArea/StageResultPopup/Panel/";
  ASSERT_TRUE(driver->StepUntil([&] { return Shown(popup + "Ok"); }, 120));
  EXPECT_EQ(Text(popup + "KillCount/Count"), "12");
  loads.clear();
  Tap(popup + "Ok");
  ASSERT_TRUE(Until([&] { return !loads.empty() && loads.back() == "Lobby"; }, 5));
}

TEST_F(GameSceneTest, TheTemporaryNoticeShowsBelowTheTopBarAndHidesWhenUnused) {
  ASSERT_NO_FATAL_FAILURE(EnterBattle());
  Network()->OnTempNotice.Raise(true, "Maintenance at noon");
  // Showing is given a frame, while hiding is checked below right after the event, with no step
  // between.
  driver->Step();
  const std::string notice = "Canvas/Canvas6/SafeArea/TempNotice";
  ASSERT_TRUE(Shown(notice));
  EXPECT_EQ(Text(notice + "/Label"), "Maintenance at noon");
  EXPECT_FLOAT_EQ(driver->Find(notice)->GetComponent<Gui::RectTransform>()->AnchoredPosition().y,
                  GameScene::TEMP_NOTICE_Y);
  Network()->OnTempNotice.Raise(false, "");
  EXPECT_FALSE(Shown(notice));
}

}  // namespace
