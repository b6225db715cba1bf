#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/IOProcessManager.h"
#include "data/Currency.h"
#include "data/GameMode.h"
#include "data/Item.h"
#include "data/Revival.h"
#include "data/Stage.h"
#include "data/User.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/SceneManager.h"
#include "tests/common/GuestFixture.h"

namespace E2eTest {
namespace {

using namespace std::chrono_literals;
using NetworkTest::NetworkManager;
using Ostrelvane::IOProcessManager;
namespace Data = Ostrelvane::Data;
namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;

constexpr const char* SAVE_SECRET = "stage round trip secret";

std::string Text(Data::DateTime time) {
  return Backend::FormatTime(BackendHelper::ToBackendTime(time));
}

// What the lobby and the battle read of the player, as text, field by field.
std::vector<std::pair<std::string, std::string>> DataObjects(NetworkManager& m) {
  std::vector<std::pair<std::string, std::string>> all;
  auto add = [&all](std::string name, auto value) {
    all.emplace_back(std::move(name), fmt::format("{}", value));
  };
  const Data::User& u = m.data().user();
  add("user.level", u.level());
  add("user.exp", u.exp());
  add("user.energyRechargeStartTime", Text(u.energyRechargeStartTime()));
  add("user.gemRecharges", u.gemEnergeRechargeRemainCount());
  add("user.adRecharges", u.adEnergeRechargeRemainCount());
  add("user.patrolTime", Text(u.patrolTime()));
  add("user.patrolRandomRewardTime", Text(u.patrolRandomRewardTime()));
  add("user.fastPatrolRemainCount", u.fastPatrolRemainCount());
  add("user.freeFastPatrol", u.freeFastPatrol());
  add("user.goldMineRemainCount", u.goldMineRemainCount());
  add("user.adGoldMineRemainCount", u.adGoldMineRemainCount());
  add("user.bestPlayTime", u.bestPlayTime());
  add("user.totalEnemyKill", u.totalEnemyKill());
  for (const auto& [type, info] : m.data().currency().currencyInfos())
    add(fmt::format("currency.{}", static_cast<int32_t>(type)), info.value.ToString());
  Data::Stage& s = m.data().stage();
  add("stage.bestChapter", s.bestChapter());
  add("stage.currentChapter", s.currentChapter);
  add("stage.chapterRewardRecieveCount", s.chapterRewardRecieveCount());
  add("stage.challengeCount", s.challengeCount());
  for (const auto& mission : s.stageMissionInfos())
    add(fmt::format("stage.mission.{}", mission.idx), static_cast<int32_t>(mission.rewardState));
  for (const auto& c : m.data().gameMode().challengeInfos())
    add(fmt::format("challenge.{}", c.chapter),
        fmt::format("{} {} {}", c.clear, c.clearTime, c.obtainedRewardCount));
  // By identifier: the order pieces were added in is not kept.
  std::vector<const Data::Item::OwnedItem*> items;
  for (const auto& item : m.data().item().ownedItems()) items.push_back(&item);
  std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->identifier < b->identifier; });
  for (const auto* item : items)
    add("item." + item->identifier,
        fmt::format("{} {} {} {}", static_cast<int32_t>(item->type), item->idx, item->level, item->equiped));
  if (const auto* revival = m.data().revival().GetRevivalInfo(GameModeType::Stage))
    add("revival.stageAds", revival->curAdCount);
  return all;
}

// The whole game's road for the stage, mode, energy and patrol requests: a guest account the test
// made through its own backend client, the game signing in with the stored token and entering,
// every request sent through the network manager frame by frame with the clock moved between
// them, and a restart on the same database that reads the same data objects back.
class e2e : public TestCommon::GuestFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  void SetUp() override {
    GuestFixture::SetUp();
    ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "save", SAVE_SECRET));
    Engine::SceneManager::Register("Title", [](Engine::Scene&) {});
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Title"));
  }
  void TearDown() override {
    IOProcessManager::Reset();
    GuestFixture::TearDown();
  }

  // The account as another session left it: a guest with five chapters behind it.
  void PrepareAccount() {
    Backend::Param user;
    user.Set("level", 6)
        .Set("exp", 0)
        .Set("fastPatrolRemainCount", 3)
        .Set("goldMineRemainCount", 1)
        .Set("adGoldMineRemainCount", 1)
        .Set(BackendHelper::GemEnergeRechargeRemainCount, 3)
        .Set(BackendHelper::AdEnergeRechargeRemainCount, 3);
    Backend::Param stage;
    stage.Set(BackendHelper::BestChapterPrefix, 5).Set(BackendHelper::StageMissionPrefix, 0);
    Backend::Param currency;
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{
             {"Energy", 40}, {"Gold", 1000}, {"TotalGold", 1000}, {"Gem", 1000}, {"TotalGem", 1000}})
      currency.Set(name, BackendHelper::ConvertCurrencyParam(value));
    PrepareGuest({{Gateway::BackendServer::UserTableName, user},
                  {Gateway::BackendServer::StageTableName, stage},
                  {Gateway::BackendServer::CurrencyTableName, currency}});
  }

  // The game starts, signs in with the stored token and enters.
  void StartGame() {
    Start(false);
    IOProcessManager::Initialize();
    IOProcessManager::ReadDataAll();
    ASSERT_NO_FATAL_FAILURE(SignInAndEnter());
    driver->Step(2);
  }

  // Sends one request, steps frames until its caller is answered, then a few more, and checks
  // that it was answered exactly once.
  template <typename Send>
  bool Run(const std::string& name, Send send) {
    // Shared with the callback, which may be answered after this returns.
    auto heard = std::make_shared<std::vector<bool>>();
    send([heard](bool ok) { heard->push_back(ok); });
    driver->StepUntil([&] { return !heard->empty(); }, 120);
    driver->Step(3);
    EXPECT_EQ(heard->size(), 1u) << name;
    return !heard->empty() && heard->front();
  }
};

TEST_F(e2e, StageRequestsRoundTrip) {
  using NM = NetworkManager;
  PrepareAccount();
  StartGame();
  ASSERT_EQ(manager->data().stage().bestChapter(), 5);

  // The callback outlives the send call, so it keeps its own copy of the answer recorder.
  auto rewards = [](auto done) { return [done](bool ok, const auto&...) { done(ok); }; };
  // The server's clock and the game's frames move on together, so the game time (server time
  // plus the running time since its last fetch) follows the injected clock.
  auto step = [&](const std::string& name, auto send, std::chrono::seconds later = 30s) {
    for (auto passed = 0s; passed < later; passed += 1s) {
      serverNow += 1s;
      driver->StepSeconds(1);
    }
    EXPECT_TRUE(Run(name, send)) << name;
  };
  step("start to lose", [](auto done) { NM::RequestStartChapter(1, done); });
  step(
      "lose",
      [&](auto done) {
        NM::RequestClearChapter(false, 5, 130.5f, 40, {{RewardType::REWARD_GOLD, 120}}, rewards(done));
      },
      130s);
  EXPECT_EQ(manager->data().user().bestPlayTime(), 130);
  step("start to win", [](auto done) { NM::RequestStartChapter(2, done); });
  step(
      "win",
      [&](auto done) {
        NM::RequestClearChapter(true, 5, 250, 80, {{RewardType::REWARD_SCROLL_WEAPON, 2}}, rewards(done));
      },
      250s);
  EXPECT_EQ(manager->data().stage().bestChapter(), 6);
  const int32_t mission = manager->data().stage().stageMissionInfos().front().idx;
  step("mission reward", [&](auto done) { NM::RequestReceiveStageReward(mission, rewards(done)); });
  step(
      "challenge clear", [](auto done) { NM::RequestClearChallenge(true, 1, 200, done); }, 200s);
  step("challenge reward", [&](auto done) { NM::RequestReceiveChallengeReward(1, rewards(done)); });
  step(
      "gold mine clear", [&](auto done) { NM::RequestClearGoldMine(4, rewards(done)); }, 90s);
  step("gold mine recharge", [](auto done) { NM::RequestRechargeGoldMineCount(done); });
  step(
      "gold mine clear again", [&](auto done) { NM::RequestClearGoldMine(4, rewards(done)); }, 90s);
  EXPECT_EQ(manager->data().user().goldMineRemainCount(), 0);
  step(
      "free recharge", [](auto done) { NM::RequestRechargeEnergy(Data::EnergyRechargeType::Free, done); },
      1300s);
  step("ad recharge", [](auto done) { NM::RequestRechargeEnergy(Data::EnergyRechargeType::Ad, done); });
  step("gem recharge", [](auto done) { NM::RequestRechargeEnergy(Data::EnergyRechargeType::Gem, done); });
  EXPECT_EQ(manager->data().user().gemEnergeRechargeRemainCount(), 2);
  step("revival", [](auto done) { NM::RequestRevival(GameModeType::Stage, RevivalCostType::Gem, done); });
  step(
      "patrol roll", [&](auto done) { NM::RequestGetPatrolRandomReward(rewards(done)); }, 40min);
  step("patrol collection", [&](auto done) { NM::RequestReceivePatrolReward(false, false, rewards(done)); });
  EXPECT_LT(manager->data().user().patrolTime(), BackendHelper::FromBackendTime(serverNow) + 1s);
  EXPECT_GT(manager->data().user().patrolTime(), BackendHelper::FromBackendTime(serverNow) - 1s);
  step("fast patrol", [&](auto done) { NM::RequestReceivePatrolReward(true, true, rewards(done)); });
  EXPECT_TRUE(manager->data().user().freeFastPatrol());

  // A refusal and a failed write: the caller hears false, the dialog shows, nothing changes.
  const auto before = DataObjects(*manager);
  EXPECT_FALSE(Run("second ad fast patrol",
                   [&](auto done) { NM::RequestReceivePatrolReward(true, true, rewards(done)); }));
  CloseDialog();
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Run("start, write failed", [](auto done) { NM::RequestStartChapter(1, done); }));
  CloseDialog();
  EXPECT_EQ(DataObjects(*manager), before);

  // A restart on the same data folder and database.
  Restart();
  StartGame();
  const auto after = DataObjects(*manager);
  ASSERT_EQ(after.size(), before.size());
  for (size_t at = 0; at < after.size(); ++at) EXPECT_EQ(after[at], before[at]);
}

}  // namespace
}  // namespace E2eTest
