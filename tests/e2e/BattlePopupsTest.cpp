// The battle's popups in a stage battle of the real game, each opened over a paused battle and
// answered by taps: the gold cards and the roulette dropped at the player, the pause, revivals
// paid through the backend (one refused by an injected failure), the declined revival leading to
// the loss, and the loss result revealed on real time.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/characters/Character.h"
#include "battle/characters/Health.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "data/Option.h"
#include "network/client/NetworkManager.h"
#include "platform/backend/FaultInjector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "tables/TableConstraints.h"
#include "tests/common/BattleRoad.h"
#include "tests/e2e/ModeBattleFixture.h"
#include "ui/battle/GameResultPopup.h"

namespace {

using namespace ModeBattle;
using Ostrelvane::Table::Constraints;
namespace Net = Ostrelvane::Network;

class e2e : public ModeBattleFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  // Chapter 1 of a player who has reached chapter 2, on a fixed seed, standing still.
  void EnterChapterOne() {
    Account account;
    account.bestChapter = 2;  // revival opens once chapter 2 is reached
    ASSERT_NO_FATAL_FAILURE(PrepareAccount(account));
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    ASSERT_NO_FATAL_FAILURE(
        EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
    Engine::Random::Seed(51);
    walk = false;
    ASSERT_TRUE(Play([&] { return WaveTime() >= 2; }, 10));
  }
  // Drops the pickup at the player and steps until its popup holds the battle.
  bool PickUpAtPlayer(RewardType type, const char* popup) {
    Level()->SpawnDropItem(type, PlayerPosition(), 0, 0);
    return driver->StepUntil([&] { return Shown(popup); }, 120) && Paused();
  }
  // Kills the player and waits for the revival offer over the paused battle.
  void DieIntoTheOffer() {
    ASSERT_NO_FATAL_FAILURE(StrikeDown(*Level()->player(), nullptr));
    ASSERT_TRUE(driver->StepUntil([&] { return Shown(REVIVAL); }, 300)) << "no revival offered";
    EXPECT_TRUE(Paused());
  }
};

TEST_F(e2e, BattlePopupsWhilePaused) {
  ASSERT_NO_FATAL_FAILURE(EnterChapterOne());
  auto revivals = Overhear<Net::RequestRevival>(ServiceType::Revival);
  auto clears = Overhear<Net::RequestClearChapter>(ServiceType::ClearChapter);
  Ostrelvane::GameMode* mode = Mode();
  ASSERT_NE(mode, nullptr);

  // The gold cards pay one tier of the chapter's fast-sweep gold, once, and the battle goes on.
  const int32_t goldBefore = mode->RewardCount(RewardType::REWARD_GOLD);
  ASSERT_TRUE(PickUpAtPlayer(RewardType::REWARD_GOLD_ROULETTE, RANDOM_GOLD));
  ASSERT_TRUE(TestCommon::PlayGoldCards(*driver));
  const int32_t sweep = Network()->data().stage().GetStageInfo(1)->fastSweepGold;
  const int32_t paid = mode->RewardCount(RewardType::REWARD_GOLD) - goldBefore;
  std::vector<int32_t> tiers;
  for (GoldType tier : {GoldType::Jackpot, GoldType::Big, GoldType::Small})
    tiers.push_back(Ostrelvane::GameScene::RandomGoldAmount(sweep, tier));
  EXPECT_NE(std::find(tiers.begin(), tiers.end(), paid), tiers.end()) << paid;
  PlayFor(0.5f);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(mode->RewardCount(RewardType::REWARD_GOLD) - goldBefore, paid) << "paid once";

  // The roulette skipped lands its picks; its OK resumes with the skills held.
  const size_t heldBefore = Scene()->GetObtainedSkillInfos().size();
  int32_t levelsBefore = 0;
  for (const auto& [type, level] : Scene()->GetObtainedSkillInfos()) levelsBefore += level;
  ASSERT_TRUE(PickUpAtPlayer(RewardType::REWARD_SKILL_ROULETTE, LUCKY_BOX));
  ASSERT_TRUE(TestCommon::PassLuckyBox(*driver));
  driver->Step();
  EXPECT_FALSE(Paused());
  int32_t levelsAfter = 0;
  for (const auto& [type, level] : Scene()->GetObtainedSkillInfos()) levelsAfter += level;
  EXPECT_GT(levelsAfter, levelsBefore) << "the picks were granted";
  EXPECT_GE(Scene()->GetObtainedSkillInfos().size(), heldBefore);

  // The pause lists the held skills; its sound button mutes both and restores both; resume goes on.
  const std::string bar = "Canvas/Canvas1/SafeArea/GameUpperUI/Bar/";
  Tap(bar + "Pause");
  ASSERT_TRUE(Shown(PAUSE));
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Shown(std::string(PAUSE) + "/Panel/Actives/Slot0")) << "the weapon is held";
  auto& option = Network()->data().option();
  Tap(std::string(PAUSE) + "/Panel/Sound");
  EXPECT_FALSE(option.bgm || option.sfx);
  Tap(std::string(PAUSE) + "/Panel/Sound");
  EXPECT_TRUE(option.bgm && option.sfx);
  Tap(std::string(PAUSE) + "/Panel/Resume");
  EXPECT_FALSE(Shown(PAUSE));
  EXPECT_FALSE(Paused());

  // A revival refused by the backend keeps the offer and the pause and takes nothing.
  ASSERT_NO_FATAL_FAILURE(DieIntoTheOffer());
  const Ostrelvane::BigInteger gems = Currency(CurrencyType::Gem);
  // The cost is written by one update or by a transaction: both fail once.
  Backend().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  Tap(std::string(REVIVAL) + "/Panel/Gem");
  driver->StepSeconds(1);
  EXPECT_TRUE(Shown(REVIVAL));
  EXPECT_TRUE(Paused());
  EXPECT_EQ(Currency(CurrencyType::Gem), gems);
  EXPECT_TRUE(clears->empty());
  // The network client's error dialog over the offer is closed first.
  const std::string error = "Canvas/Canvas6/SafeArea/ButtonActionPopup";
  ASSERT_TRUE(Shown(error));
  Tap(error + "/Panel/Ok");
  EXPECT_FALSE(Shown(error));
  EXPECT_TRUE(Shown(REVIVAL) && Paused());

  // Then gems revive, through the backend; three safe seconds of game time follow.
  Backend().Faults().Clear();
  Tap(std::string(REVIVAL) + "/Panel/Gem");
  ASSERT_TRUE(driver->StepUntil([&] { return !Shown(REVIVAL); }, 180));
  EXPECT_EQ(Currency(CurrencyType::Gem), gems - Ostrelvane::BigInteger(100));
  EXPECT_EQ(revivals->back().costType, RevivalCostType::Gem);
  EXPECT_FALSE(Paused());
  Ostrelvane::Health& health = *Level()->player()->health();
  PlayFor(static_cast<float>(Constraints::REVIVAL_INVINCIBLE_TIME) - 0.2f);
  EXPECT_FALSE(health.CheckDamageable());
  PlayFor(0.4f);
  EXPECT_TRUE(health.CheckDamageable());

  // The second revival of the battle by an ad.
  ASSERT_NO_FATAL_FAILURE(DieIntoTheOffer());
  ASSERT_TRUE(Shown(std::string(REVIVAL) + "/Panel/Ad"));
  Tap(std::string(REVIVAL) + "/Panel/Ad");
  ASSERT_TRUE(driver->StepUntil([&] { return !Shown(REVIVAL); }, 180));
  EXPECT_EQ(revivals->back().costType, RevivalCostType::Ad);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(clears->empty());

  // Past the battle's two revivals the death is a loss at once: one loss request, and the
  // result's close button after 1.5 s, the four 0.1 s steps, the list's 0.5 s and 0.05 s a row.
  PlayFor(static_cast<float>(Constraints::REVIVAL_INVINCIBLE_TIME) + 0.2f);
  EXPECT_TRUE(health.CheckDamageable());
  const float before = health.currentHealth();
  health.Damage(10, false, false, 0, "", 1, "", nullptr, {0, 1});
  EXPECT_LT(health.currentHealth(), before) << "open to harm again";
  ASSERT_NO_FATAL_FAILURE(StrikeDown(*Level()->player(), nullptr));
  const std::string result = std::string(STAGE_RESULT);
  ASSERT_TRUE(driver->StepUntil([&] { return Shown(result); }, 300)) << "no result";
  const float shownAt = Engine::Time::realtimeSinceStartup();
  EXPECT_FALSE(Shown(REVIVAL));
  ASSERT_EQ(clears->size(), 1u);
  EXPECT_FALSE(clears->front().win);
  ASSERT_TRUE(driver->StepUntil([&] { return Shown(result + "/Panel/Ok"); }, 300));
  const auto* popup = driver->Find(result)->GetComponent<Ostrelvane::UI::StageResultPopup>();
  ASSERT_NE(popup, nullptr);
  const auto rows = static_cast<float>(popup->_rewards->GetCount());
  EXPECT_FALSE(Shown(result + "/Panel/NewRecord")) << "chapter 2 was reached before";
  EXPECT_NEAR(Engine::Time::realtimeSinceStartup() - shownAt, 1.5f + 0.4f + 0.5f + 0.05f * rows, 2.0f / 60);
  EXPECT_TRUE(Paused());
  Tap(result + "/Panel/Ok");
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 10));
  EXPECT_EQ(revivals->size(), 3u) << "the refused one, the gems and the ad";
  EXPECT_EQ(clears->size(), 1u);
}

// Declining the offer by its close button is the loss, reported once.
TEST_F(e2e, BattlePopupsDeclinedRevivalIsTheLoss) {
  ASSERT_NO_FATAL_FAILURE(EnterChapterOne());
  auto revivals = Overhear<Net::RequestRevival>(ServiceType::Revival);
  auto clears = Overhear<Net::RequestClearChapter>(ServiceType::ClearChapter);
  ASSERT_NO_FATAL_FAILURE(DieIntoTheOffer());
  Tap(std::string(REVIVAL) + "/Panel/Close");
  EXPECT_FALSE(Shown(REVIVAL));
  ASSERT_TRUE(driver->StepUntil([&] { return Shown(std::string(STAGE_RESULT) + "/Panel/Ok"); }, 600));
  EXPECT_TRUE(revivals->empty());
  ASSERT_EQ(clears->size(), 1u);
  EXPECT_FALSE(clears->front().win);
  EXPECT_EQ(Text(std::string(STAGE_RESULT) + "/Panel/Title"), "Defeat");
  driver->StepSeconds(1);
  EXPECT_EQ(clears->size(), 1u) << "declined once";
}

}  // namespace
