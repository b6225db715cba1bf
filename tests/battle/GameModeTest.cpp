// The game manager and the three game modes over the real level, pack and backend: the game
// speed, levels and experience, pickups, drops, the console commands, revival and the results
// each mode reports through its clear request.
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "battle/characters/Health.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/Challenge.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/GoldMine.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/SceneSprites.h"
#include "battle/flow/Stage.h"
#include "battle/flow/WaveManager.h"
#include "core/SceneManager.h"
#include "data/Character.h"
#include "data/Currency.h"
#include "data/GameMode.h"
#include "data/LevelUpInfo.h"
#include "data/Revival.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "platform/backend/FaultInjector.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"
#include "tests/battle/ModeFixture.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/RevivalPopup.h"
#include "ui/framework/Console.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using Engine::Time;

// Each test puts a mode into `game` with Enter or SettingGame, or drives `game` alone, then reads
// back three things: the mode's own state, what `scene` recorded (pauses, level-up choices,
// results) and Time::timeScale(). A scale of 0 means that the battle is held by a popup or by its
// end, so many tests check it after each step.
class GameModeTest : public ModeFixture {
 protected:
  // A returning player's chapter 1, started at once; the start-of-level choice answered.
  void EnterChapterOne() {
    // Clearing chapter 1 is what makes revival available. The two stage revival tests rely on it,
    // while the locked-revival test enters without it.
    ClearChapters(1);
    // The chapter has to be set before Enter, because the mode takes its level from the stage data
    // when it is entered.
    manager->data().stage().currentChapter = 1;
    Enter(GameModeType::Stage);
    AnswerStartLevel();
  }
  // The expected amounts below count on `value` being the whole bonus in percent: 10 turns 10 gold
  // into 11. Tests that compare exact sums therefore pass 0 first.
  void SetAbility(AbilityType type, float value) {
    manager->data().character().characterAbility().AddAbility(type, value, true);
  }
  [[nodiscard]] int32_t NeedExp(int32_t level) { return manager->data().levelUpInfo().GetNeedExp(level); }
};

TEST_F(GameModeTest, FastForwardSurvivesAPauseAndAResumeWaitsForTheOtherPopups) {
  // The speed set here takes effect at once and is also the one a resume goes back to, so a pause
  // must not overwrite it with its own 0.
  game->SetInitTimeScale(Table::Constraints::FAST_FORWARD_SPEED);
  EXPECT_FLOAT_EQ(Time::timeScale(), Table::Constraints::FAST_FORWARD_SPEED);
  game->OnPause(true);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  game->OnPause(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), Table::Constraints::FAST_FORWARD_SPEED);
  EXPECT_EQ(scene.pauses, (std::vector<bool>{true, false}));

  // A lucky box is open under the pause: resuming from the pause popup leaves the game paused.
  game->ShowLuckyBox();
  game->OnPause(true);
  // With resumeAble false the scene reports that something else still needs the pause.
  // OnPause(false) must respect that and leave the clock at 0, or the battle would run on under
  // the open lucky box.
  scene.resumeAble = false;
  game->OnPause(false);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  scene.resumeAble = true;
  game->PauseGame(false);  // the lucky box completes
  EXPECT_FLOAT_EQ(Time::timeScale(), Table::Constraints::FAST_FORWARD_SPEED);
  // The clock is running here, so the new speed shows immediately, without a pause and resume in
  // between.
  game->SetInitTimeScale(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameModeTest, ModesAreKeptPerTypeAndATypeWithoutAModeLeavesNone) {
  EnterChapterOne();
  // The pointer is kept to compare identity later: entering the same type again must give back
  // this very object and register its commands anew.
  GameMode* first = game->currentMode();
  EXPECT_TRUE(UI::Console::HasCommand("win"));
  game->Result(UI::GameResultInfo{});  // the result removes the commands
  EXPECT_FALSE(UI::Console::HasCommand("win"));
  EXPECT_EQ(scene.results.size(), 1u);
  game->SettingGame(GameModeType::Stage);
  EXPECT_EQ(game->currentMode(), first) << "the cached mode, entered again";
  EXPECT_TRUE(UI::Console::HasCommand("win"));

  // This type has no mode, so currentMode() becomes null, and OnUpdate and Result have to cope
  // with that. The stage mode stays in the cache with its commands still registered, since no
  // result has removed them.
  game->SettingGame(GameModeType::RegularChallenge);
  EXPECT_EQ(game->currentMode(), nullptr);
  game->OnUpdate();
  game->Result(UI::GameResultInfo{});
  EXPECT_EQ(scene.results.size(), 1u) << "without a mode a result does nothing";
  // A battle left without a result takes the cached mode's commands with it.
  EXPECT_TRUE(UI::Console::HasCommand("win"));
  // The console is reached through static calls and outlives the game. Destroying the game must
  // therefore take the commands out, or they would act on a mode that is gone.
  game.reset();
  EXPECT_FALSE(UI::Console::HasCommand("win"));
}

TEST_F(GameModeTest, TwoLevelsAtOnceOpenTheSecondChoiceHalfASecondLaterStillPaused) {
  EnterChapterOne();
  // Without a bonus the experience below arrives unchanged, which the exact sum needs.
  SetAbility(AbilityType::STAGE_EXP_UP, 0);
  GameMode& mode = Mode();
  const int32_t level = mode.playerLevel();
  // The sum is the rest of the current level plus the whole next one. If the level needs 10 with 4
  // collected, and the next needs 15, it is 6 + 15 = 21: two levels up with 0 left over, as the
  // last check expects.
  const int32_t gained = mode.needExp() - mode.exp() + NeedExp(level + 2);
  const size_t before = scene.levelUps.size();
  mode.AcquiredItem(RewardType::REWARD_EXP_GREEN, gained);
  // Both levels are earned by one pickup, yet only one choice may open now. The second waits until
  // the first is answered.
  ASSERT_EQ(scene.levelUps.size(), before + 1);
  EXPECT_EQ(scene.levelUps.back(), level + 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  mode.SetPlayerLevelInfo(true);  // the first choice
  EXPECT_EQ(Time::timeScale(), 0.0f) << "paused between the two choices";
  // The scale is 0 here, so the wait between the choices has to count unscaled time. At 60 frames
  // a second, 27 steps stay just under the half second, and 4 more make 31, about 0.52 s, just
  // past it.
  driver->Step(27);  // 0.45 s, unscaled
  EXPECT_EQ(scene.levelUps.size(), before + 1);
  driver->Step(4);
  ASSERT_EQ(scene.levelUps.size(), before + 2);
  EXPECT_EQ(scene.levelUps.back(), level + 2);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  mode.SetPlayerLevelInfo(true);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(mode.exp(), 0);
}

TEST_F(GameModeTest, PastTheLastLevelRowTheLevelStopsRising) {
  EnterChapterOne();
  GameMode& mode = Mode();
  const int32_t last = manager->data().levelUpInfo().needExpInfos().back().level;
  mode.ForceSetLevel(last);
  // The largest int32_t serves as a need that cannot be met in play: the million below stays far
  // under 2,147,483,647, so no level is gained and no choice pauses the clock.
  EXPECT_EQ(mode.needExp(), std::numeric_limits<int32_t>::max());
  const size_t before = scene.levelUps.size();
  mode.AcquiredItem(RewardType::REWARD_EXP_YELLOW, 1'000'000);
  driver->Step(60);
  EXPECT_EQ(scene.levelUps.size(), before);
  EXPECT_EQ(mode.playerLevel(), last);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameModeTest, GoldTakesTheTruncatedBonusAndScrollsAndRoulettesTheirOwnRoads) {
  EnterChapterOne();
  SetAbility(AbilityType::STAGE_GOLD_UP, 10);
  GameMode& mode = Mode();
  struct Case {
    int32_t value, added;
  };
  // With 10 percent, 10 gives 11, 5 gives 5.5 cut to 5, and 19 gives 20.9 cut to 20. The fraction
  // is dropped for each pickup and not carried over to the next.
  for (const Case& c : {Case{10, 11}, Case{5, 5}, Case{19, 20}}) {
    // The count keeps growing across the cases, so each one is judged by its difference.
    const int32_t before = mode.RewardCount(RewardType::REWARD_GOLD);
    mode.AcquiredItem(RewardType::REWARD_GOLD, c.value);
    EXPECT_EQ(mode.RewardCount(RewardType::REWARD_GOLD) - before, c.added) << c.value;
  }
  mode.AcquiredItem(RewardType::REWARD_SCROLL_RANDOM, 2);
  EXPECT_EQ(mode.RewardCount(RewardType::REWARD_SCROLL_RANDOM), 2) << "no bonus on scrolls";
  mode.AddReward(RewardType::REWARD_GOLD, 7);  // the random gold's road: no bonus
  // 36 is the total of the three cases above, 11 + 5 + 20.
  EXPECT_EQ(mode.RewardCount(RewardType::REWARD_GOLD), 36 + 7);
  // A roulette adds no gold by itself here: it opens the random gold popup and holds the battle
  // meanwhile.
  mode.AcquiredItem(RewardType::REWARD_GOLD_ROULETTE, 0);
  EXPECT_EQ(scene.randomGolds, 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameModeTest, DropSlotsOfRateHundredAlwaysDrawAndAMissingRowDropsNothing) {
  EnterChapterOne();
  GameMode& mode = Mode();
  constexpr int32_t WALKER = 101;  // slot 1: experience group at 100, slot 2: pickups at 3
  int32_t pickups = 0;
  for (int i = 0; i < 400; ++i) {
    const ILevelManager::DropRewards rewards = mode.GetRewards(WALKER);
    // This has to stop the test on an empty result, because Front() is dereferenced next.
    ASSERT_FALSE(rewards.Empty());
    EXPECT_TRUE(rewards.Front()->type == RewardType::REWARD_EXP_GREEN_SMALL ||
                rewards.Front()->type == RewardType::REWARD_EXP_GREEN ||
                rewards.Front()->type == RewardType::REWARD_EXP_BLUE);
    // The first reward comes from the slot that always draws, so whatever follows it is a pickup
    // from the second slot.
    pickups += static_cast<int32_t>(rewards.size()) - 1;
  }
  // At 3 percent, 400 draws give about 12 pickups. None at all would happen roughly once in
  // 200,000 runs, and 40 lies far above the usual spread, so both bounds hold for random draws.
  EXPECT_GT(pickups, 0);
  EXPECT_LT(pickups, 40) << "a 3 % slot";
  EXPECT_TRUE(mode.GetRewards(999'999).Empty());
  EXPECT_FALSE(mode.GetReward(0).has_value());
}

TEST_F(GameModeTest, ConsoleCommandsLiveWhileTheModeRunsAndIgnoreBadArguments) {
  EnterChapterOne();
  Health* health = Mode().level()->player()->health();
  ASSERT_NE(health, nullptr);
  // Execute returns true once the command is found, even if its argument is then ignored. Whether
  // it did something has to be read from the state afterwards, here from the player's health.
  EXPECT_TRUE(UI::Console::Execute("nodamage 1"));
  EXPECT_FALSE(health->IsDamageable());
  EXPECT_TRUE(UI::Console::Execute("nodamage 0"));
  EXPECT_TRUE(health->IsDamageable());
  EXPECT_TRUE(UI::Console::Execute("nodamage x"));
  EXPECT_TRUE(health->IsDamageable());
  EXPECT_TRUE(UI::Console::Execute("time"));     // no seconds: nothing
  EXPECT_TRUE(UI::Console::Execute("time 9s"));  // not a number: nothing
  // A `time` command that misread its argument could have moved the battle on, so the test checks
  // that it has neither ended nor reported a result.
  EXPECT_FALSE(Mode().endGame());
  EXPECT_TRUE(scene.results.empty());

  // Outside the development mode the console runs nothing.
  UI::Console::SetDevelopment(false);
  EXPECT_FALSE(UI::Console::Execute("win"));
  // The development flag belongs to the console as a whole, not to this test, so it has to be
  // switched back on before `win` can run.
  UI::Console::SetDevelopment(true);
  EXPECT_TRUE(UI::Console::Execute("win"));
  // `win` goes through the clear request, so the result comes some frames later. Once it is shown,
  // the mode's commands must be gone.
  ASSERT_TRUE(StepUntilResult());
  EXPECT_TRUE(scene.results.back().win);
  for (const char* name : {"win", "lose", "time", "nodamage"})
    EXPECT_FALSE(UI::Console::HasCommand(name)) << name;
}

TEST_F(GameModeTest, AStageWinSendsDoubledPickupsAndShowsTheRows) {
  ClearChapters(1);
  // The lobby's double-energy toggle, then its start request.
  manager->data().stage().SetActiveDoubleEnergy(true);
  ASSERT_TRUE(Await([](auto cb) { Network::NetworkManager::RequestStartChapter(2, cb); }));
  manager->data().stage().currentChapter = 1;
  Enter(GameModeType::Stage);
  AnswerStartLevel();
  // A bonus would change the 300 gold below, and the expected 600 is exactly twice that.
  SetAbility(AbilityType::STAGE_GOLD_UP, 0);
  Mode().AcquiredItem(RewardType::REWARD_GOLD, 300);
  for (int i = 0; i < 3; ++i) Mode().AddKillEnemyCount();
  // The balance is read before Result, because the clear pays into it.
  const auto gold = manager->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value;
  // Result stops the clock and marks the game as ended at once, but the result is shown only after
  // the backend has answered, hence the wait further down.
  Mode().Result(true, 123);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Mode().endGame());
  ASSERT_TRUE(StepUntilResult());
  const UI::GameResultInfo& result = scene.results.back();
  EXPECT_TRUE(result.win);
  EXPECT_EQ(result.chapter, 1);
  EXPECT_FLOAT_EQ(result.playTime, 123);
  EXPECT_EQ(result.killCount, 3);
  EXPECT_TRUE(result.alreadyClear) << "chapter 1 was cleared before";
  const auto* info = manager->data().stage().GetStageInfo(1);
  ASSERT_NE(info, nullptr);
  // The order of the rows matters: the gold picked up, then the chapter's experience, then its
  // gold. Only the pickups are doubled, 300 to 600; the two chapter rows keep their table amounts.
  ASSERT_EQ(result.rewards.size(), 3u);
  EXPECT_EQ(result.rewards[0].count, BigInteger(600));
  EXPECT_TRUE(result.rewards[0].activeDouble);
  EXPECT_FALSE(result.rewards[0].chapterReward);
  EXPECT_EQ(result.rewards[1].count, BigInteger(info->rewardExp));
  EXPECT_EQ(result.rewards[2].count, BigInteger(Table::Constraints::FIRST_CHAPTER_GOLD_REWARD));
  // The backend paid the doubled pickups and the first chapter's gold of the rows.
  EXPECT_EQ(manager->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value,
            gold + BigInteger(600 + Table::Constraints::FIRST_CHAPTER_GOLD_REWARD));
  EXPECT_FALSE(UI::Console::HasCommand("win"));
}

TEST_F(GameModeTest, ALossWithRevivalLockedClearsAsALossWithHalvedChapterRewards) {
  // A new player past the first tutorials: revival opens only once chapter 2 is reached.
  for (int32_t idx : {Stage::FIRST_BATTLE_TUTORIAL, Stage::SPECIAL_SKILL_TUTORIAL})
    manager->data().tutorial().GetTutorialInfo(idx)->Clear();
  Enter(GameModeType::Stage);
  AnswerStartLevel();
  // With revival locked the first loss is final: no offer is made, the count stays 0 and the clear
  // request goes out directly.
  Mode().Result(false, 40);
  ASSERT_TRUE(StepUntilResult());
  const UI::GameResultInfo& result = scene.results.back();
  EXPECT_FALSE(result.win);
  EXPECT_EQ(Mode().revivalCount(), 0);
  const auto* info = manager->data().stage().GetStageInfo(1);
  // Nothing was picked up, so only the two chapter rows remain, without a pickup row in front of
  // them.
  ASSERT_EQ(result.rewards.size(), 2u);
  // The halving is an integer division, so an odd amount is rounded down: 25 would give 12.
  EXPECT_EQ(result.rewards[0].count, BigInteger(info->rewardExp / 2));
  EXPECT_EQ(result.rewards[1].count, BigInteger(Table::Constraints::FIRST_CHAPTER_GOLD_REWARD / 2));
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameModeTest, AFailedClearLeavesTheBattlePausedWithoutAResult) {
  EnterChapterOne();
  // The faults are lifted only after the 120 steps, so a clear sent in that time meets them. Both
  // kinds of write are covered, so the test does not depend on which one the clear uses.
  for (auto op : {Backend::Operation::Update, Backend::Operation::Transaction})
    Backend().Faults().Inject(op, Backend::FaultKind::ServerError, -1);
  Mode().Result(true, 50);
  // No result is expected, so there is nothing to wait for, and the test runs a fixed two seconds
  // instead.
  driver->Step(120);
  Backend().Faults().Clear();
  EXPECT_TRUE(scene.results.empty());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Mode().endGame());
}

TEST_F(GameModeTest, RevivalIsOfferedUpToTheRowsCountThenTheLossIsCleared) {
  EnterChapterOne();
  const int32_t allowed = manager->data().revival().GetRevivalInfo(GameModeType::Stage)->revivalCountPerGame;
  ASSERT_GT(allowed, 0);
  // Each loss within the allowance raises the count and makes an offer without ending the game.
  // The offer has to be completed before the next loss, as that is what sets the clock running
  // again.
  for (int32_t i = 1; i <= allowed; ++i) {
    Mode().Result(false, 10);
    EXPECT_EQ(Mode().revivalCount(), i);
    EXPECT_FALSE(Mode().endGame());
    Mode().CompleteRevival(RevivalCostType::RevivalCoin, true);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a revival resumes the battle";
  }
  // This is loss number allowed + 1. With an allowance of 1, the first loss is offered a revival
  // and the second one ends the battle.
  Mode().Result(false, 20);
  EXPECT_TRUE(Mode().endGame()) << "past the row's count the loss is final";
  ASSERT_TRUE(StepUntilResult());
  EXPECT_FALSE(scene.results.back().win);
}

TEST_F(GameModeTest, ClosingTheRevivalOfferEndsTheBattleAsALoss) {
  EnterChapterOne();
  Mode().Result(false, 10);
  ASSERT_EQ(Mode().revivalCount(), 1);
  // No cost and false stand for an offer closed unpaid. The loss held back by the offer is then
  // cleared like a final one.
  Mode().CompleteRevival(RevivalCostType::None, false);
  ASSERT_TRUE(StepUntilResult());
  EXPECT_FALSE(scene.results.back().win);
}

TEST_F(GameModeTest, ACurrentChapterAboveTheMaximumPlaysTheLastChapter) {
  ClearChapters(1);
  manager->data().stage().currentChapter = Table::Constraints::CHAPTER_MAX + 5;
  // The chapter is limited on entering. The start choice can stay unanswered, since only the level
  // number is read.
  Enter(GameModeType::Stage);
  EXPECT_EQ(Mode().currentLevel(), Table::Constraints::CHAPTER_MAX);
}

TEST_F(GameModeTest, TwoZoomsOfOnePointTwoLeaveTheViewAtOnePointFourFour) {
  EnterChapterOne();
  CameraController* camera = Mode().level()->camera();
  ASSERT_NE(camera, nullptr);
  const float base = camera->orthographicSize();
  const Engine::Vector2 baseScreen = camera->screenSize();
  std::vector<Engine::Vector2> told;
  auto zoom = [&] {
    // The target is an absolute size taken from the current view, so two zooms multiply: 1.2 x 1.2
    // = 1.44. The second may start only after the first has reported back, or it would build on a
    // size still changing.
    Mode().SetCameraZoomScale(camera->orthographicSize() * 1.2f, 0.4f, [&told](float x, float y) {
      told.push_back({x, y});
    });
  };
  zoom();
  ASSERT_TRUE(StepPlaying([&] { return told.size() == 1; }, 1200));
  zoom();
  ASSERT_TRUE(StepPlaying([&] { return told.size() == 2; }, 1200));
  EXPECT_NEAR(camera->orthographicSize(), base * 1.44f, 1e-3f);
  EXPECT_NEAR(told.back().y, baseScreen.y * 1.44f, 1e-2f);
  Mode().SetCameraZoomScale(0, 0.4f, [&told](float x, float y) { told.push_back({x, y}); });
  // The condition never comes true, so this plays all 120 frames and gives an unwanted callback
  // time to show up.
  StepPlaying([] { return false; }, 120);
  EXPECT_EQ(told.size(), 2u) << "a scale of 0 asks for nothing";
}

TEST_F(GameModeTest, ChallengePhasesSwitchTheirEffectsOneSecondIntoTheirWindowEachPaused) {
  manager->data().gameMode().SetCurrentChallengeChapter(1);
  Enter(GameModeType::Challenge);
  AnswerStartLevel();
  auto& mode = dynamic_cast<Challenge&>(Mode());
  const float offset = Table::Constraints::CHALLENGE_BOSS_SPAWN_TIME_OFFSET;
  ASSERT_EQ(mode.effectTimes(), (std::vector<float>{60 - offset, 120 - offset, 180 - offset}));
  EXPECT_FLOAT_EQ(mode.waveManager()->endWaveTime(), 180);
  // (clock, phases switched on after it)
  struct Step {
    float time;
    std::vector<bool> on;
  };
  // An effect starts one second after its window opens. The first window opens at 0, so it starts
  // at 1; the others open at 60 and 120 less the offset, and an offset of 3 gives 57 + 1 = 58 and
  // 117 + 1 = 118. The times ending in .99 check that nothing starts early.
  for (const Step& s :
       {Step{0.99f, {false, false, false}}, Step{1, {true, false, false}}, Step{57.99f, {true, false, false}},
        Step{58, {true, true, false}}, Step{118, {true, true, true}}}) {
    SCOPED_TRACE(s.time);
    // The copy is taken before the clock moves, to tell whether this step switched a phase on.
    // Steps that did not, such as 0.99, open no popup and leave nothing to close.
    const std::vector<bool> before = mode.effectSwitch();
    mode.UpdateWaveTime(s.time);
    EXPECT_EQ(mode.effectSwitch(), s.on);
    if (mode.effectSwitch() == before) continue;
    EXPECT_EQ(Time::timeScale(), 0.0f) << "paused until the popup closes";
    auto* popup = driver->World().FindObjectOfType<UI::BattleEffectInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShow());
    // The popup cannot be closed in its first moments, so the test waits up to 60 frames for it.
    // Closing it is what resumes the battle.
    ASSERT_TRUE(driver->StepUntil([&] { return popup->closable(); }, 60));
    popup->Close();
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
  EXPECT_FLOAT_EQ(mode.level()->GetBattleEffectValue(BattleEffectType::NIGHTSIGHT), 6);
  // A phase whose window has passed is skipped.
  EXPECT_FLOAT_EQ(mode.level()->GetBattleEffectValue(BattleEffectType::FASTER_ENEMIES), 1.05f);
}

TEST_F(GameModeTest, ChallengeWinIsReportedThroughTheChallengeClear) {
  ClearChapters(4);  // the challenges open
  manager->data().gameMode().SetCurrentChallengeChapter(1);
  Enter(GameModeType::Challenge);
  AnswerStartLevel();
  Mode().Result(true, 180);
  ASSERT_TRUE(StepUntilResult());
  EXPECT_TRUE(scene.results.back().win);
  EXPECT_EQ(scene.results.back().chapter, 1);
  EXPECT_TRUE(scene.results.back().rewards.empty());
  // Beyond the shown result, the clear must also reach the player's own challenge data.
  EXPECT_TRUE(manager->data().gameMode().GetChallengeInfo(1)->clear);
}

TEST_F(GameModeTest, GoldMinePlaysBestChapterPlusOneAndItsPictureFollowsTheClock) {
  Enter(GameModeType::GoldMine);
  AnswerStartLevel();
  auto& mode = dynamic_cast<GoldMine&>(Mode());
  // A new player has cleared no chapter, so the mine played is 0 + 1 = 1.
  EXPECT_EQ(mode.bestChapter(), 1);
  SpriteStateController* picture = mode.goldState();
  ASSERT_NE(picture, nullptr);
  EXPECT_FLOAT_EQ(picture->_maxValue, 120);
  std::set<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    driver->StepSeconds(2);
    // The mode is updated by hand after each two seconds, so that the picture takes up the current
    // wave time before its sprite name is collected.
    mode.OnUpdate();
    shown.insert(picture->_renderer->Sprite());
  }
  EXPECT_GT(mode.waveManager()->GetWaveTime(), 0);
  EXPECT_FALSE(shown.empty());
}

TEST_F(GameModeTest, AGoldMineLossWithoutRevivalShowsItsResultAtOnceWithoutARequest) {
  Enter(GameModeType::GoldMine);
  AnswerStartLevel();
  Mode().Result(false, 30);
  // The result is there without a single step, unlike a stage loss, which waits for its clear
  // request.
  ASSERT_EQ(scene.results.size(), 1u) << "no request: at once";
  EXPECT_FALSE(scene.results.back().win);
  EXPECT_TRUE(scene.results.back().rewards.empty());
}

TEST_F(GameModeTest, AGoldMineWithoutARowReturnsToTheLobby) {
  auto* scenes = Ostrelvane::SceneManager::Instance();
  // The scene manager is shared, so it is first put into the game scene. The change to the lobby
  // can then only come from entering the mine.
  scenes->Initialize(Scene::Game);
  // The mine asks for the best chapter plus one, here 99 + 1 = 100. Without a row it must leave
  // before loading a level, so there is no player and the clock keeps running.
  manager->data().stage().SetBestChapter(99);  // no gold mine row for chapter 100
  Enter(GameModeType::GoldMine);
  EXPECT_EQ(scenes->nextScene(), Scene::Lobby);
  EXPECT_EQ(Mode().level()->player(), nullptr) << "no level was loaded";
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace BattleTest
