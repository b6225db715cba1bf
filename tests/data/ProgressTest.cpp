// Stage progress, profile levels, content unlock, the side modes, revival rules, battle reward
// groups, the game hand-over and tutorials over the sample pack.
#include <gtest/gtest.h>

#include "data/BattleReward.h"
#include "data/ContentUnlock.h"
#include "data/GameMode.h"
#include "data/Profile.h"
#include "data/Revival.h"
#include "data/SaveData.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "tables/GameSaveData.h"
#include "tables/TableConstraints.h"
#include "tests/data/Model.h"
#include "tests/tables/equipment/Sources.h"

namespace {

using namespace Ostrelvane;

// Each test builds a data model from the loaded tables, changes its state through setters and
// reads the derived answers back. Initialize has to follow the loading, and a test that edits rows
// does so before it. The expected numbers are literals tied to the sample rows, so changing those
// rows means changing them here too.
class Progress : public ::testing::Test {
 protected:
  // Runs before each test, so one that swaps in edited or empty tables does not leave them for the
  // next.
  void SetUp() override { DataTest::LoadRealPack(); }
};

TEST_F(Progress, PatrolGoldAndExperienceOverChaptersAndHours) {
  Data::Stage stage;
  stage.Initialize();
  EXPECT_EQ(stage.GetGoldByPatrol(1), 5700) << "before sign-in the best chapter reads 10";
  struct Case {
    int32_t bestChapter, hours;
    int64_t gold, exp;
  };
  // Hourly gold comes out as 2700 plus 300 per best chapter and experience as 1080 plus 120, both
  // times the hours: chapter 3 gives 3600 and 1440. The last row earns 300,002,700 gold an hour,
  // which fits 32 bits, but 24 hours make 7,200,064,800, so the product needs 64 bits.
  const Case cases[] = {{0, 1, 2700, 1080},
                        {3, 1, 3600, 1440},
                        {3, 24, 86400, 34560},
                        {1, 2, 6000, 2400},
                        {1'000'000, 24, 7'200'064'800LL, 2'880'025'920LL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bestChapter);
    stage.SetBestChapter(c.bestChapter);
    EXPECT_EQ(stage.GetGoldByPatrol(c.hours), c.gold);
    EXPECT_EQ(stage.GetExpByPatrol(c.hours), c.exp);
  }
}

TEST_F(Progress, TheSavedChapterIsClampedToReachedAndExistingChapters) {
  Data::Stage stage;
  stage.Initialize();
  ASSERT_EQ(stage.maxChapter(), Table::Constraints::CHAPTER_MAX);
  struct Case {
    int32_t bestChapter, saved, expected;
  };
  // The reached chapter is the best one plus one, capped at 10: best 3 reaches 4, best 9 and best
  // 99 both reach 10. A saved value from 1 up to that is kept. Anything outside falls back to the
  // reached chapter, not to 1, so saved 0 with best 3 gives 4.
  const Case cases[] = {
      {3, 2, 2},                             // an earlier chapter the player chose
      {3, 4, 4},                             // the one reached
      {3, 7, 4},                             // a locked chapter from a stale or edited file
      {3, 0, 4},    {3, -5, 4},  {0, 1, 1},  // a new account: nothing but chapter 1
      {99, 12, 10},                          // beyond the game's chapters
      {99, 10, 10}, {9, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("best {} saved {}", c.bestChapter, c.saved));
    stage.SetBestChapter(c.bestChapter);
    EXPECT_EQ(stage.StartChapter(c.saved), c.expected);
  }
  EXPECT_EQ(stage.GetStageInfo(stage.maxChapter() + 1), nullptr);
  EXPECT_TRUE(stage.GetStageMissionRewardInfos(-1).empty());
  const Data::Stage::StageMissionInfo& first = stage.stageMissionInfos().front();
  EXPECT_FALSE(stage.GetStageMissionRewardInfos(first.rewardGroup).empty());
}

TEST_F(Progress, TakingAChaptersRewardTakesTheUntakenOnesBefore) {
  Data::Stage stage;
  stage.Initialize();
  auto& missions = stage.stageMissionInfos();
  missions[0].SetState(Data::RewardState::Take);
  missions[1].SetState(Data::RewardState::Take);
  // Chapters count from 1 and the list from 0, so chapter 4 is missions[3]. Entries 0 and 1 are
  // already taken; the call adds 2 and 3, which brings the count to 4.
  stage.TakeMissionRewards(4);
  EXPECT_EQ(missions[3].rewardState, Data::RewardState::Take);
  EXPECT_EQ(missions[2].rewardState, Data::RewardState::Take);
  EXPECT_EQ(missions[4].rewardState, Data::RewardState::None);
  EXPECT_EQ(stage.chapterRewardRecieveCount(), 4);
}

TEST_F(Progress, ProfileLevels) {
  Data::Profile profile;
  profile.Initialize();
  ASSERT_GT(profile.maxLevel(), 1);
  EXPECT_EQ(profile.GetNexLevel(1), 2);
  EXPECT_EQ(profile.GetNexLevel(profile.maxLevel()), profile.maxLevel());
  EXPECT_TRUE(profile.IsMaxLevel(profile.maxLevel()));
  // The check is for equality with the top level, not for at least that level, so one above it
  // reads false.
  EXPECT_FALSE(profile.IsMaxLevel(profile.maxLevel() + 1));
  EXPECT_EQ(profile.GetLevelInfo(profile.maxLevel() + 1), nullptr);
}

// The sample rules: menu_patrol stage 2; menu_challenge stage 4 with 120 s; menu_attendance level
// 2; menu_item an owned item; menu_periodic_shop update_scheduled.
TEST_F(Progress, EveryUnlockConditionKind) {
  DataTest::Model m;
  Data::Stage stage;
  stage.Initialize();
  Data::User user;
  Data::ContentUnlock unlock;
  // Initialize runs once, before the loop. IsUnlock has to read the stage, user and items live,
  // since the cases change them afterwards and expect new answers.
  unlock.Initialize(stage, user, m.item);
  struct Case {
    const char* what;
    MenuType menu;
    int32_t bestChapter, playTime, level;
    bool ownsItem, expected;
  };
  // For the challenge menu the time counts only on the required chapter itself: chapter 4 is
  // refused at 119 and opens at 120, while chapter 5 opens at 0. Other rows set unrelated values
  // high or low to show that they have no say.
  const Case cases[] = {
      {"below the chapter", MenuType::menu_patrol, 1, 0, 1, false, false},
      {"at the chapter", MenuType::menu_patrol, 2, 0, 1, false, true},
      {"past the chapter", MenuType::menu_patrol, 3, 0, 1, false, true},
      {"at the chapter, short of the time", MenuType::menu_challenge, 4, 119, 1, false, false},
      {"at the chapter and the time", MenuType::menu_challenge, 4, 120, 1, false, true},
      {"past the chapter, whatever the time", MenuType::menu_challenge, 5, 0, 1, false, true},
      {"below the level", MenuType::menu_attendance, 9, 0, 1, false, false},
      {"at the level", MenuType::menu_attendance, 0, 0, 2, false, true},
      {"no item owned", MenuType::menu_item, 9, 0, 9, false, false},
      {"an item owned", MenuType::menu_item, 0, 0, 1, true, true},
      {"scheduled for an update", MenuType::menu_periodic_shop, 99, 9999, 99, true, false},
      {"no rule", MenuType::none, 99, 9999, 99, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stage.SetBestChapter(c.bestChapter);
    user.SetBestPlayTime(c.playTime);
    user.SetLevel(c.level);
    if (c.ownsItem) {
      m.item.SetOwnedItem(ItemType::Weapon, "w", 300100, 1, false, false);
    } else {
      m.item.RemoveOwnedItem("w");
    }
    EXPECT_EQ(unlock.IsUnlock(c.menu), c.expected);
  }
  // Stores the answers in the info entries, judged by the state the last case left behind. The
  // item is still owned then; ending the cases on a row without one would break the next
  // expectation.
  unlock.UpdateUnlock();
  EXPECT_TRUE(unlock.GetUnlockInfo(MenuType::menu_item)->unlocked);
  EXPECT_FALSE(unlock.GetUnlockInfo(MenuType::menu_periodic_shop)->unlocked);
}

TEST_F(Progress, ChallengeTiersEffectsAndProgress) {
  Data::GameMode modes;
  modes.Initialize();
  EXPECT_EQ(modes.currentChallengeChapter(), 1);
  const Data::GameMode::ChallengeInfo* first = modes.GetChallengeInfo(1);
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->clearInfo.empty());
  const auto& tier = first->clearInfo.front();
  EXPECT_EQ(tier.clearTime, 60.0f);
  ASSERT_EQ(tier.rewards.size(), 2u);
  EXPECT_EQ(tier.rewards[0].count, BigInteger(500));
  EXPECT_EQ(tier.battleDebuff.size(), 1u);
  EXPECT_EQ(tier.battleDebuff.at(BattleEffectType::FASTER_ENEMIES), 1.05f);
  for (const auto& info : modes.challengeInfos()) {
    for (const auto& t : info.clearInfo) {
      for (const auto& [type, value] : t.battleDebuff) EXPECT_TRUE(modes.battleEffectInfo().contains(type));
    }
  }
  modes.SetChallengeClear(1, 75.5f, true);
  EXPECT_EQ(modes.GetChallengeClearTime(1), 75.5f);
  // Chapter 999 has no entry, so the clear is dropped and its time reads back as 0, not 10.
  modes.SetChallengeClear(999, 10, true);
  EXPECT_EQ(modes.GetChallengeClearTime(999), 0.0f);
  EXPECT_NE(modes.GetGoldDungeonInfo(1), nullptr);
}

TEST_F(Progress, ATierKeepsTheFirstValueOfARepeatedEffectAndSkipsAnEmptyReward) {
  EquipmentTest::Sources sources;
  // A reference into the source rows: the edits must come before Pack, and Pack before Initialize,
  // for the model to see them.
  auto& tier = sources.Rows("GMChallengeClearInfo")[0];
  tier["effect_3"] = tier["effect_1"];
  tier["effect_3_value"] = 9.0;
  tier["reward_1_type"] = "NONE";
  ASSERT_TRUE(sources.Pack().issues.empty());
  Data::GameMode modes;
  modes.Initialize();
  const auto& first = modes.GetChallengeInfo(1)->clearInfo.front();
  // Effect 3 now repeats effect 1 with 9.0, yet the value stays 1.05. The NONE reward takes no
  // slot, so the list shrinks from 2 to 1 and the gem reward moves up to index 0.
  EXPECT_EQ(first.battleDebuff.at(BattleEffectType::FASTER_ENEMIES), 1.05f);
  ASSERT_EQ(first.rewards.size(), 1u);
  EXPECT_EQ(first.rewards[0].type, RewardType::REWARD_GEM);
}

TEST_F(Progress, RevivalRules) {
  Data::Revival revival;
  revival.Initialize();
  const auto* stage = revival.GetRevivalInfo(GameModeType::Stage);
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->costInfos.size(), 3u);
  EXPECT_EQ(stage->costInfos[1].type, RevivalCostType::Gem);
  EXPECT_EQ(stage->GetCostInfo(RevivalCostType::Gem)->value, 100);
  EXPECT_EQ(revival.GetRevivalInfo(GameModeType::GoldMine)->costInfos.size(), 1u)
      << "None costs are left out";
  EXPECT_EQ(revival.GetRevivalInfo(GameModeType::DailyEvent), nullptr);
  // The pointer fetched earlier shows the new count, so GetRevivalInfo hands out the live entry
  // and not a snapshot. DailyEvent has no entry, and setting its count must pass quietly.
  revival.SetAdCount(GameModeType::Stage, 2);
  revival.SetAdCount(GameModeType::DailyEvent, 2);
  EXPECT_EQ(stage->curAdCount, 2);
  EXPECT_EQ(Data::Revival::CostTypeToCurrencyType(RevivalCostType::RevivalCoin), CurrencyType::RevivalCoin);
  EXPECT_EQ(Data::Revival::CostTypeToCurrencyType(RevivalCostType::Ad), CurrencyType::None);
}

TEST_F(Progress, BattleRewardGroupsPickByWeight) {
  Data::BattleReward rewards;
  rewards.Initialize();
  const auto* group = rewards.GetStageRewardInfos(2);  // weights 70, 25, 5
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->size(), 3u);
  EXPECT_EQ(rewards.GetStageRewardInfos(-7), nullptr);
  EXPECT_EQ(rewards.GetReward(2, RewardType::REWARD_EXP_BLUE)->count, (*group)[2].count);
  EXPECT_FALSE(rewards.GetReward(2, RewardType::REWARD_WEAPON).has_value());
  // The fixed seed makes the counts repeatable. The weights add up to 100, so 10000 picks should
  // land near 7000, 2500 and 500. The margins are a little over four standard deviations: 200
  // against about 46 for the first.
  Engine::Random::Seed(7);
  int32_t picks[3] = {};
  // Pick returns a pointer into the group's own storage, so subtracting the start of the data
  // gives the index of the reward.
  for (int32_t i = 0; i < 10000; ++i) ++picks[rewards.Pick(2) - group->data()];
  EXPECT_NEAR(picks[0], 7000, 200);
  EXPECT_NEAR(picks[1], 2500, 180);
  EXPECT_NEAR(picks[2], 500, 90);
}

TEST_F(Progress, TheHandOverWritesTheGameSaveRow) {
  Data::SaveData save;
  save.Initialize();
  save.SetProgressGame(GameModeType::GoldMine, 7);
  EXPECT_EQ(save.gameMode(), GameModeType::GoldMine);
  EXPECT_EQ(BGData::GameSaveData::FindEntity()->game_mode(), GameModeType::GoldMine);
  EXPECT_EQ(BGData::GameSaveData::FindEntity()->level(), 7);
  save.Clear();
  EXPECT_EQ(BGData::GameSaveData::FindEntity()->level(), 0);
}

TEST_F(Progress, TutorialsAndAMissingFirstStart) {
  Data::Tutorial tutorial;
  tutorial.Initialize();
  EXPECT_EQ(tutorial.FirstGameStart().idx, 1000);
  EXPECT_FALSE(tutorial.FirstGameStart().clear);
  tutorial.Clear(1000);
  tutorial.Clear(4242);  // no such tutorial
  EXPECT_TRUE(tutorial.FirstGameStart().clear);
  EXPECT_EQ(tutorial.GetTutorialInfo(TutorialStartCondition::StageClear)->idx, 1200)
      << "the first of its kind";

  EquipmentTest::LoadUnchecked({{"Tutorial", nlohmann::json::array()}});
  Data::Tutorial none;
  none.Initialize();
  // Capturing starts after Initialize, so only the two FirstGameStart calls count. Both answer
  // with a cleared tutorial, but the message is logged once, not per call.
  Engine::LogCapture log;
  EXPECT_TRUE(none.FirstGameStart().clear) << "a start is never trapped in a missing tutorial";
  EXPECT_TRUE(none.FirstGameStart().clear);
  EXPECT_EQ(log.Count("FirstGameStart"), 1);
}

}  // namespace
