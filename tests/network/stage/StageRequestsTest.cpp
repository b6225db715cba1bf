/*
 * Tests how the gateway answers stage requests: starting and clearing chapters, mission rewards,
 * energy recharges, revivals, challenges and the gold mine. Each test sets up an account, sends
 * requests through the fixture, and compares the answers with the stored amounts and the local
 * mirrors. Requests within a test often build on one another, so an expected amount may depend on
 * what earlier steps paid or earned. Refusals are checked by code through ExpectRefused. Several
 * tests also inject a backend fault, check that the mirrors did not move, and send the same
 * request again, which must then succeed.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "core/Localization.h"
#include "network/server/BackendHelper.h"
#include "network/server/Challenge.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/GoldMine.h"
#include "network/server/Item.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/StageRequests.h"
#include "tables/TableConstraints.h"
#include "tests/network/stage/StageFixture.h"

namespace StageRequestTest {
namespace {

using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;
using Ostrelvane::Data::RewardState;

using StageRequests = StageFixture;

// Sets nothing but the multiplier, so the other fields keep the request's defaults unless the test
// changes them.
Network::RequestStartChapter StartRequest(int32_t multiply) {
  Network::RequestStartChapter r;
  r.rewardMultiply = multiply;
  return r;
}

// Play time is in seconds and may carry a fraction or an invalid value; the request is passed on
// unchecked so that the refusal cases can use it too.
Network::RequestClearChapter Clear(bool win, int32_t chapter, float playTime, int32_t kills = 0) {
  Network::RequestClearChapter r;
  r.win = win;
  r.chapter = chapter;
  r.playTime = playTime;
  r.enemyKillCount = kills;
  return r;
}

// A start costs 5 energy times the multiplier, and 30 counts as full. From 32 a single start
// leaves 27, which crosses the line and stamps the clock; from 40 it leaves 35, still above it, so
// the clock stays unset. From 29 the clock already runs and must keep its old start, or the player
// would lose the time already waited.
TEST_F(StageRequests, StartPaysEnergyAndStartsTheClockOnlyWhenFallingBelowFull) {
  struct Case {
    int64_t energy;
    int32_t multiply;
    bool running;  // a recharge clock already runs
    int64_t left;
    bool clockSet;
  };
  const std::vector<Case> cases = {
      {10, 2, true, 0, false}, {32, 1, false, 27, true}, {29, 1, true, 24, false}, {40, 1, false, 35, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "energy " << c.energy << " x" << c.multiply);
    Account a;
    a.energy = c.energy;
    a.rechargeRunning = c.running;
    Fresh(a);
    // Read after Fresh, because that is what loads this case's clock; it is the expected value
    // whenever the start must not touch the clock.
    const DateTime before = UserMirror().energeRechargeStartTime;
    auto request = StartRequest(c.multiply);
    // A forged request time counts for nothing: the gateway's game time stamps the clock.
    request.currentTime = Now() + std::chrono::hours(240);
    auto answer = Send<Network::ResponseStartChapter>(request, ServiceType::StartChapter);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Amount(CurrencyType::Energy), std::to_string(c.left));
    ASSERT_NE(answer->syncCurrency, nullptr);
    // The amount travels back in the answer as well as being stored, and the two have to agree.
    EXPECT_EQ(answer->syncCurrency->value().ToString(), std::to_string(c.left));
    EXPECT_EQ(answer->challengeCount, 1);
    EXPECT_EQ(UserMirror().energeRechargeStartTime, c.clockSet ? Now() : before);
    EXPECT_EQ(answer->energyRechargeStartTime, UserMirror().energeRechargeStartTime);
    EXPECT_EQ(StageMirror().activeDoubleEnergy, c.multiply == 2);
    ExpectReloadEqual();
  }
}

TEST_F(StageRequests, StartRefusalsAndAFailedWriteChangeNothing) {
  Account a;
  // Nine energy is one short of a double start (10) but enough for a single one (5), so the same
  // account serves the refusals and the successful retry below.
  a.energy = 9;
  Prepare(a);
  struct Case {
    int32_t multiply;
    int32_t code;
  };
  // Multiplier 3 would also be too expensive with 9 energy, yet it is refused as a bad multiplier
  // and not for lack of energy. The multiplier is therefore judged before the price, which also
  // keeps 0 and -1 from passing as free or as a refund.
  for (const Case& c : std::vector<Case>{{2, 1003}, {0, 2503}, {3, 2503}, {-1, 2503}}) {
    auto request = StartRequest(c.multiply);
    ExpectRefused<Network::ResponseStartChapter>(request, ServiceType::StartChapter, c.code,
                                                 "multiply " + std::to_string(c.multiply));
  }
  // The challenge count stays as it was when the backend refuses the write.
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  // Both snapshots are taken before the send: one of the stored rows, one of the mirrors. A
  // request that changed its mirror before the write succeeded would show up in the second but not
  // in the first.
  const std::string rows = Rows();
  const auto mirrors = MirrorState();
  auto request = StartRequest(1);
  auto failed = Send<Network::ResponseStartChapter>(request, ServiceType::StartChapter);
  EXPECT_FALSE(failed->success);
  EXPECT_EQ(failed->message, Ostrelvane::Localization::Get("system_005"));
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(MirrorState(), mirrors);
  // The fault hits a single transaction, so the identical request now goes through. A count of 1
  // afterwards, not 2, shows that the failed attempt was never counted.
  auto again = Send<Network::ResponseStartChapter>(request, ServiceType::StartChapter);
  ASSERT_TRUE(again->success) << again->message;
  EXPECT_EQ(UserMirror().stageChallengeCount, 1);
  ExpectReloadEqual();
}

// The account has no best chapter yet, so even a loss in chapter 1 sets the first record and moves
// the best chapter from 0 to 1. That first record also brings the key and starts the patrol with a
// bonus already on its clock.
TEST_F(StageRequests, FirstLossBooksHalfRewardsKeyRecordAndPatrolHeadStart) {
  Prepare(Account{});
  const Gateway::Stage::StageInfo* info = StageMirror().GetStageInfo(1);
  ASSERT_NE(info, nullptr);
  // The fraction is there on purpose: 40.9 seconds must be stored as 40, cut off and not rounded.
  auto request = Clear(false, 1, 40.9f, 12);
  request.rewards = {{RewardType::REWARD_GOLD, 300}, {RewardType::REWARD_SCROLL_WEAPON, 2}};
  auto answer = Send<Network::ResponseClearChapter>(request, ServiceType::ClearChapter);
  ASSERT_TRUE(answer->success) << answer->message;
  // A loss pays half of the first chapter's gold, and the 300 gold picked up in battle is added in
  // full on top of it.
  const int32_t gold = Ostrelvane::Table::Constraints::FIRST_CHAPTER_GOLD_REWARD / 2 + 300;
  EXPECT_EQ(Amount(CurrencyType::Gold), std::to_string(1000 + gold));
  EXPECT_EQ(Amount(CurrencyType::TotalGold), std::to_string(1000 + gold));
  EXPECT_EQ(Amount(CurrencyType::Key), "1");
  EXPECT_EQ(Amount(CurrencyType::ScrollWeapon), "2");
  // Level and experience are compared with the mirror instead of fixed numbers, so the test does
  // not depend on the experience table.
  EXPECT_EQ(answer->exp, UserMirror().exp);
  EXPECT_EQ(answer->level, UserMirror().level);
  EXPECT_EQ(answer->currentChapter, 1);
  EXPECT_EQ(answer->bestChapter, 1);
  EXPECT_TRUE(answer->newRecord);
  EXPECT_FALSE(answer->doubleReward);
  EXPECT_EQ(answer->bestPlayTime, 40);
  EXPECT_EQ(answer->enemyKillCount, 12);
  EXPECT_EQ(UserMirror().totalKillCount, 12);
  // The patrol's start is put back by the bonus time, so the player finds that much patrol time
  // already gathered.
  EXPECT_EQ(answer->patrolTime,
            Now() - std::chrono::seconds(Ostrelvane::Table::Constraints::PATROL_UNLOCK_BONUS_TIME));
  ASSERT_EQ(answer->rewards.size(), 2u);
  ExpectReloadEqual();

  // The key is a one-off; a win in chapter 1 pays the first chapter's whole gold.
  auto second = Clear(true, 1, 80);
  auto win = Send<Network::ResponseClearChapter>(second, ServiceType::ClearChapter);
  ASSERT_TRUE(win->success) << win->message;
  EXPECT_EQ(Amount(CurrencyType::Key), "1");
  EXPECT_EQ(Amount(CurrencyType::Gold),
            std::to_string(1000 + gold + Ostrelvane::Table::Constraints::FIRST_CHAPTER_GOLD_REWARD));
  EXPECT_EQ(StageMirror().bestChapter, 2);
  EXPECT_FALSE(win->newRecord);  // a win never reports a time record
  // The patrol keeps its first start; restarting it on each clear would throw away the time
  // gathered since.
  EXPECT_EQ(win->patrolTime, answer->patrolTime);
  ExpectReloadEqual();
}

TEST_F(StageRequests, ReplayBelowBestKeepsTheBestAndReportsTheDoubleStart) {
  Account a;
  a.bestChapter = 4;
  a.level = 5;
  Prepare(a);
  // The start has to come before the clear: it raises the challenge count to 1 and marks the
  // double start, and the clear's answer reports both. It costs 10 of the account's 30 energy.
  auto start = StartRequest(2);
  ASSERT_TRUE(Send<Network::ResponseStartChapter>(start, ServiceType::StartChapter)->success);
  auto request = Clear(true, 2, 100);
  auto answer = Send<Network::ResponseClearChapter>(request, ServiceType::ClearChapter);
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_FALSE(answer->newRecord);
  EXPECT_TRUE(answer->doubleReward);
  // Winning chapter 2 points the player at chapter 3, while the best stays at 4. The current
  // chapter follows the battle just played and the best never falls back to it.
  EXPECT_EQ(answer->bestChapter, 4);
  EXPECT_EQ(answer->currentChapter, 3);
  EXPECT_EQ(answer->stageChallengeCount, 1);
  ExpectReloadEqual();

  // A win at the best chapter is a record: the best rises, the count resets, no double reward.
  auto top = Clear(true, 4, 100);
  auto record = Send<Network::ResponseClearChapter>(top, ServiceType::ClearChapter);
  ASSERT_TRUE(record->success) << record->message;
  EXPECT_EQ(record->bestChapter, 5);
  EXPECT_EQ(record->stageChallengeCount, 0);
  EXPECT_FALSE(record->doubleReward);
  ExpectReloadEqual();
}

TEST_F(StageRequests, ClearRefusesWhatTheBattleCouldNotHaveReached) {
  Account a;
  a.bestChapter = 2;
  Prepare(a);
  // Comparisons with NaN are false, so a plain check for a negative time would let it through. It
  // needs a case of its own next to infinity and -1.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    Network::RequestClearChapter request;
    int32_t code;
  };
  // Starts from a clear that is valid in itself, a win in chapter 1 below the best, so the added
  // reward is the one thing that can cause the refusal.
  auto withReward = [](RewardType type, int32_t amount) {
    auto r = Clear(true, 1, 10);
    r.rewards[type] = amount;
    return r;
  };
  // With a best chapter of 2, chapter 4 lies two ahead and is refused with its own code, apart
  // from chapter numbers that cannot exist. The largest int32_t is included because adding one to
  // it would overflow. Rewards must be of a kind a battle can drop and must not be negative, or a
  // request could hand out gems or take gold away.
  std::vector<Case> cases = {
      {"chapter 0", Clear(true, 0, 10), 2500},
      {"chapter 2^31-1", Clear(true, std::numeric_limits<int32_t>::max(), 10), 2500},
      {"best + 2", Clear(true, 4, 10), 2501},
      {"NaN play time", Clear(false, 1, nan), 2502},
      {"infinite play time", Clear(false, 1, std::numeric_limits<float>::infinity()), 2502},
      {"negative play time", Clear(false, 1, -1), 2502},
      {"negative kills", Clear(false, 1, 10, -5), 2502},
      {"gem reward", withReward(RewardType::REWARD_GEM, 10), 2502},
      {"negative gold", withReward(RewardType::REWARD_GOLD, -10), 2502},
  };
  for (auto& c : cases)
    ExpectRefused<Network::ResponseClearChapter>(c.request, ServiceType::ClearChapter, c.code, c.name);

  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  const auto mirrors = MirrorState();
  // A valid win at the best chapter, so the failure comes from the injected fault alone and the
  // second send can succeed.
  auto request = Clear(true, 2, 10);
  EXPECT_FALSE(Send<Network::ResponseClearChapter>(request, ServiceType::ClearChapter)->success);
  EXPECT_EQ(MirrorState(), mirrors);
  ASSERT_TRUE(Send<Network::ResponseClearChapter>(request, ServiceType::ClearChapter)->success);
  ExpectReloadEqual();
}

TEST_F(StageRequests, AGrantBeyondTheLargestAmountIsRefusedAndChangesNothing) {
  // The largest amount there is: 2^2238 + (2^2238 - 1).
  BigInteger half = 1;
  // Starts at 1 and doubles 32 * maxLength - 2 times, which is 2238 doublings and so gives 2^2238.
  for (int32_t i = 0; i < 32 * BigInteger::maxLength - 2; ++i) half = half + half;
  // The one is taken off before the two halves are added. Adding first would give 2^2239, one more
  // than the largest amount, and so overflow on the way.
  const BigInteger top = half + (half - 1);
  Account a;
  a.bestChapter = 2;
  // The account's gold field is an int64_t and cannot hold this amount, so the currency row is
  // written out by hand. It takes the place of the usual row, which is why energy and gems are
  // listed again.
  Backend::Param currency = GatewayTest::Amounts(
      {{CurrencyType::Energy, a.energy}, {CurrencyType::Gem, a.gem}, {CurrencyType::TotalGem, a.gem}});
  currency.Set("Gold", BackendHelper::ConvertCurrencyParam(top))
      .Set("TotalGold", BackendHelper::ConvertCurrencyParam(top));
  a.extraRows[S::CurrencyTableName] = currency;
  Prepare(a);
  // Checks that the huge amount came through storing and loading unharmed; otherwise the refusal
  // below could have some other cause.
  ASSERT_EQ(Amount(CurrencyType::Gold), top.ToString());
  auto request = Clear(true, 2, 10);
  // The battle's 120 gold would push a balance that is already at the limit over it. The whole
  // clear is refused, not just the gold, so no part of it may reach the rows or the mirrors.
  request.rewards[RewardType::REWARD_GOLD] = 120;
  ExpectRefused<Network::ResponseClearChapter>(request, ServiceType::ClearChapter,
                                               Gateway::RequestError::NOTHING_TO_WRITE,
                                               "gold past the largest amount");
}

TEST_F(StageRequests, MissionRewardsAreTakenBackwardsToTheLastTaken) {
  Account a;
  a.bestChapter = 5;
  Prepare(a);
  // Held by reference, so the reward states read further down are the mirror's current ones after
  // each request.
  const auto& missions = StageMirror().stageMissionInfos();
  ASSERT_GE(missions.size(), 4u);
  auto take = [&](size_t at) {
    Network::RequestReceiveStageReward r;
    r.idx = missions[at].idx;
    return Send<Network::ResponseReceiveStageReward>(r, ServiceType::ReceiveStageReward);
  };
  // Asking for the third mission also takes the two before it, so one request settles indexes 0 to
  // 2. Index 3 must stay untouched even though the best chapter already allows it.
  auto answer = take(2);
  ASSERT_TRUE(answer->success) << answer->message;
  for (size_t at = 0; at < 3; ++at) EXPECT_EQ(missions[at].rewardState, RewardState::Take) << at;
  EXPECT_EQ(missions[3].rewardState, RewardState::None);
  ASSERT_NE(answer->stageMission, nullptr);
  EXPECT_EQ(answer->stageMission->state(), RewardState::Take);
  EXPECT_FALSE(answer->rewards.empty());
  // An answer that names an item the mirror does not own would leave the player seeing something
  // that was never booked.
  for (const auto& item : answer->syncItems)
    EXPECT_NE(server->GetItemData(item.type())->GetOwnedItem(item.identifier()), nullptr);
  ExpectReloadEqual();

  // The second mission was never asked for by its own idx, but the earlier request took it along,
  // so asking now counts as taking it twice.
  Network::RequestReceiveStageReward again;
  again.idx = missions[1].idx;
  ExpectRefused<Network::ResponseReceiveStageReward>(again, ServiceType::ReceiveStageReward, 2902, "taken");
  Network::RequestReceiveStageReward unknown;
  unknown.idx = -7;
  ExpectRefused<Network::ResponseReceiveStageReward>(unknown, ServiceType::ReceiveStageReward, 2900,
                                                     "unknown");
  Network::RequestReceiveStageReward ahead;
  ahead.idx = missions[5].idx;
  ExpectRefused<Network::ResponseReceiveStageReward>(ahead, ServiceType::ReceiveStageReward, 2901,
                                                     "above best");

  // A failed write: the backend's text, nothing taken; the same request then goes through.
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  const std::string rows = Rows();
  const auto mirrors = MirrorState();
  // Index 3 is the next mission in turn, so nothing but the fault can stop it, and the call after
  // the checks can repeat it unchanged.
  auto failed = take(3);
  EXPECT_FALSE(failed->success);
  EXPECT_EQ(failed->message, Ostrelvane::Localization::Get("system_005"));
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(MirrorState(), mirrors);

  // Only chapter 4's own rewards now.
  auto next = take(3);
  ASSERT_TRUE(next->success) << next->message;
  EXPECT_EQ(StageMirror().chapterRewardRecieveCount, 4);
  ExpectReloadEqual();
}

Network::RequestRechargeEnergy Recharge(Ostrelvane::Data::EnergyRechargeType type) {
  Network::RequestRechargeEnergy r;
  r.rechargeType = type;
  return r;
}

// One energy comes back per 1200 seconds, up to 30. After 11400 seconds nine whole periods have
// passed: 12 becomes 21, and the clock moves by 9 * 1200 = 10800, which keeps the remaining 600
// seconds for the next recharge. Ten periods from 25 stop at 30 but still use up all 12000
// seconds. An account already above the cap, at 33, gains nothing and loses nothing, while its
// clock moves on.
TEST_F(StageRequests, FreeRechargeCountsWholePeriodsUpToTheCap) {
  using Type = Ostrelvane::Data::EnergyRechargeType;
  struct Case {
    int64_t energy;
    std::optional<int64_t> secondsAgo;  // none: the clock never started
    int32_t code;                       // 0: success
    int64_t after;
    int64_t startMovedBy;  // seconds
  };
  const std::vector<Case> cases = {
      {10, 1199, 1700, 10, 0},   {10, 1200, 0, 11, 1200}, {12, 11400, 0, 21, 10800},
      {25, 12000, 0, 30, 12000}, {33, 2400, 0, 33, 2400}, {-1, -5, 1700, -1, 0},  // clock set back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "energy " << c.energy << " after " << c.secondsAgo.value_or(-1)
                                    << " s");
    Account a;
    // A negative energy marks the case whose clock starts five seconds after now; it gets 20
    // energy, well below the cap, so the refusal comes from the clock alone.
    a.energy = c.energy < 0 ? 20 : c.energy;
    a.rechargeSecondsAgo = c.secondsAgo;
    Fresh(a);
    // The expected new start is counted from the stored one, not from now; this is what shows that
    // the part of a period left over is kept.
    const DateTime start = UserMirror().energeRechargeStartTime;
    auto request = Recharge(Type::Free);
    request.currentTime = Now() + std::chrono::hours(24 * 30);  // forged: pays nothing early
    // Refused cases end here, so their last two columns are not compared.
    if (c.code != 0) {
      ExpectRefused<Network::ResponseRechargeEnergy>(request, ServiceType::RechargeEnergy, c.code, "refused");
      continue;
    }
    auto answer = Send<Network::ResponseRechargeEnergy>(request, ServiceType::RechargeEnergy);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Amount(CurrencyType::Energy), std::to_string(c.after));
    EXPECT_EQ(answer->energyRechargeStartTime, start + std::chrono::seconds(c.startMovedBy));
    // A free recharge changes energy alone, so one currency comes back; the gem recharge returns
    // two.
    ASSERT_EQ(answer->syncCurrencies.size(), 1u);
    EXPECT_EQ(answer->syncCurrencies[0].value().ToString(), std::to_string(c.after));
    ExpectReloadEqual();
  }
  // From the empty date-time (a clock that never ran) the wait is decades: it fills to the cap
  // and the clock lands within one period before now.
  Account never;
  never.energy = 20;
  Fresh(never);
  auto request = Recharge(Type::Free);
  auto answer = Send<Network::ResponseRechargeEnergy>(request, ServiceType::RechargeEnergy);
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(Amount(CurrencyType::Energy), "30");
  EXPECT_LE(answer->energyRechargeStartTime, Now());
  // The bound is exclusive: a clock exactly 1200 seconds back would mean that one whole period had
  // been left unpaid.
  EXPECT_GT(answer->energyRechargeStartTime, Now() - std::chrono::seconds(1200));
  ExpectReloadEqual();
}

// The running premium monthly package raises the free recharge's cap by its row (10 in the
// sample); the plain monthly package and a run-out premium one do not.
TEST_F(StageRequests, PremiumPackageRaisesTheFreeRechargeCap) {
  using Type = Ostrelvane::Data::EnergyRechargeType;
  // Each case waits ten periods with 35 energy, which would reach 45 without a cap. With the
  // running premium package the cap is 30 + 10 = 40, so the account stops there. In the other
  // cases 35 is already above the plain cap of 30 and stays as it is. A package bought exactly 30
  // days ago counts as run out, which fixes the edge of its term.
  struct Case {
    std::string name;
    std::vector<std::pair<int32_t, int32_t>> packages;  // idx, bought days ago
    int64_t after;
  };
  const std::vector<Case> cases = {
      {"premium running", {{::Constants::PREMIUM_MONTHLY_PACKAGE_IDX, 3}}, 40},
      {"premium run out", {{::Constants::PREMIUM_MONTHLY_PACKAGE_IDX, 30}}, 35},
      {"monthly only", {{::Constants::MONTHLY_PACKAGE_IDX, 3}}, 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account a;
    a.energy = 35;
    a.rechargeSecondsAgo = 12000;  // ten periods
    a.packagesBought = c.packages;
    Fresh(a);
    auto request = Recharge(Type::Free);
    auto answer = Send<Network::ResponseRechargeEnergy>(request, ServiceType::RechargeEnergy);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Amount(CurrencyType::Energy), std::to_string(c.after));
    ExpectReloadEqual();
  }
}

TEST_F(StageRequests, GemAndAdRechargesRiseInPriceAndRunOut) {
  using Type = Ostrelvane::Data::EnergyRechargeType;
  Account a;
  a.energy = 20;
  // Enough for the first three prices together, 100 + 200 + 300 = 600, with 50 left over so that
  // the fourth attempt fails on gems.
  a.gem = 650;
  a.adRecharges = 1;
  Prepare(a);
  // The price follows from the recharges left: 3 left costs 100, 2 left 200 and 1 left 300. Each
  // purchase therefore makes the next one dearer.
  for (const auto& [price, gemsLeft] : std::vector<std::pair<int, int>>{{100, 550}, {200, 350}, {300, 50}}) {
    SCOPED_TRACE(price);
    auto request = Recharge(Type::Gem);
    auto answer = Send<Network::ResponseRechargeEnergy>(request, ServiceType::RechargeEnergy);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Amount(CurrencyType::Gem), std::to_string(gemsLeft));
    ASSERT_EQ(answer->syncCurrencies.size(), 2u);
    // The order is fixed: the currency paid comes first and the energy gained second.
    EXPECT_EQ(answer->syncCurrencies[0].type(), CurrencyType::Gem);
    EXPECT_EQ(answer->syncCurrencies[1].type(), CurrencyType::Energy);
    ExpectReloadEqual();
  }
  // Each gem recharge adds 15 energy, so 20 + 3 * 15 = 65, well past the free cap of 30. The
  // advertisement below adds another 5.
  EXPECT_EQ(Amount(CurrencyType::Energy), "65");  // no cap for bought energy
  auto ad = Recharge(Type::Ad);
  ASSERT_TRUE(Send<Network::ResponseRechargeEnergy>(ad, ServiceType::RechargeEnergy)->success);
  EXPECT_EQ(Amount(CurrencyType::Energy), "70");
  ExpectReloadEqual();

  // No gem recharges are left at this point either, yet the answer is the code for too few gems.
  // The price is checked before the count; the account with 5000 gems below shows the other code.
  auto gem = Recharge(Type::Gem);
  ExpectRefused<Network::ResponseRechargeEnergy>(gem, ServiceType::RechargeEnergy, 1003, "50 gems for 400");
  ExpectRefused<Network::ResponseRechargeEnergy>(ad, ServiceType::RechargeEnergy, 1710, "no ad left");
  auto seven = Recharge(static_cast<Type>(7));
  ExpectRefused<Network::ResponseRechargeEnergy>(seven, ServiceType::RechargeEnergy, 1000, "type 7");

  // Two recharges left means the second price, 200, so the price comes from the stored count and
  // not from purchases made in this session.
  Account poor;
  poor.gem = 150;
  poor.gemRecharges = 2;
  Fresh(poor);
  ExpectRefused<Network::ResponseRechargeEnergy>(gem, ServiceType::RechargeEnergy, 1003, "150 gems for 200");
  Account spent;
  spent.gem = 5000;
  spent.gemRecharges = 0;
  Fresh(spent);
  ExpectRefused<Network::ResponseRechargeEnergy>(gem, ServiceType::RechargeEnergy, 1710, "no gem left");

  // A failed write: the backend's text, nothing changed; then the same request goes through.
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  const auto mirrors = MirrorState();
  // The account prepared last has no gem recharges but still its three default advertisements, so
  // an ad recharge is the one that can succeed after the fault.
  auto ok = Recharge(Type::Ad);
  EXPECT_FALSE(Send<Network::ResponseRechargeEnergy>(ok, ServiceType::RechargeEnergy)->success);
  EXPECT_EQ(MirrorState(), mirrors);
  EXPECT_TRUE(Send<Network::ResponseRechargeEnergy>(ok, ServiceType::RechargeEnergy)->success);
  ExpectReloadEqual();
}

Network::RequestRevival Revive(GameModeType mode, RevivalCostType cost) {
  Network::RequestRevival r;
  r.gameMode = mode;
  r.costType = cost;
  return r;
}

// The steps run one balance down: the single coin is spent, then 100 of the 120 gems, then both
// challenge advertisements. The refusals that follow rely on what is left, which is 0 coins, 20
// gems and a count of 2.
TEST_F(StageRequests, RevivalsPayByCoinGemOrAdWithinTheDailyCount) {
  Account a;
  a.coins = 1;
  a.gem = 120;
  Prepare(a);
  auto coin = Revive(GameModeType::Stage, RevivalCostType::RevivalCoin);
  auto paid = Send<Network::ResponseRevival>(coin, ServiceType::Revival);
  ASSERT_TRUE(paid->success) << paid->message;
  ASSERT_NE(paid->syncCurrency, nullptr);
  EXPECT_EQ(paid->syncCurrency->type(), CurrencyType::RevivalCoin);
  EXPECT_EQ(Amount(CurrencyType::RevivalCoin), "0");
  ExpectReloadEqual();
  auto gem = Revive(GameModeType::Stage, RevivalCostType::Gem);
  ASSERT_TRUE(Send<Network::ResponseRevival>(gem, ServiceType::Revival)->success);
  EXPECT_EQ(Amount(CurrencyType::Gem), "20");
  ExpectReloadEqual();

  // The challenge mode allows two advertisements a day, counted on the one stored count.
  auto ad = Revive(GameModeType::Challenge, RevivalCostType::Ad);
  for (int32_t n = 1; n <= 2; ++n) {
    auto answer = Send<Network::ResponseRevival>(ad, ServiceType::Revival);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(answer->revivalAdCount, n);
    // An advertisement costs no currency, so the answer carries none to update; callers have to
    // expect null here.
    EXPECT_EQ(answer->syncCurrency, nullptr);
    ExpectReloadEqual();
  }

  struct Case {
    std::string name;
    Network::RequestRevival request;
    int32_t code;
  };
  // The requests ad, coin and gem are the very ones that succeeded above, refused now because
  // their means are used up. A cost type outside the known range and a mode that has no coin price
  // share one code, while an unknown mode has its own.
  std::vector<Case> cases = {
      {"third challenge ad", ad, 3301},
      {"gold mine ad (daily 0)", Revive(GameModeType::GoldMine, RevivalCostType::Ad), 3301},
      {"no coins", coin, 1003},
      {"gems short", gem, 1003},
      {"cost type 0", Revive(GameModeType::Stage, static_cast<RevivalCostType>(0)), 3302},
      {"cost type 4", Revive(GameModeType::Stage, static_cast<RevivalCostType>(4)), 3302},
      {"no coin row", Revive(GameModeType::GoldMine, RevivalCostType::RevivalCoin), 3302},
      {"unknown mode", Revive(static_cast<GameModeType>(99), RevivalCostType::Gem), 3300},
  };
  for (auto& c : cases)
    ExpectRefused<Network::ResponseRevival>(c.request, ServiceType::Revival, c.code, c.name);

  // An unlimited rule (daily count -1, not in the sample rows) answers at once and writes nothing.
  UserMirror().GetRevivalInfo(GameModeType::Challenge)->adRevivalDailyCount = -1;
  const std::string rows = Rows();
  auto free = Send<Network::ResponseRevival>(ad, ServiceType::Revival);
  ASSERT_TRUE(free->success);
  EXPECT_EQ(free->revivalAdCount, 2);
  EXPECT_EQ(Rows(), rows);

  // An ad revival is stored by an update and not by a transaction, so the fault has to be set on
  // that operation to be hit.
  Client().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  // Uses the stage mode because the challenge mode was just made unlimited; it would write nothing
  // and never meet the fault.
  auto stageAd = Revive(GameModeType::Stage, RevivalCostType::Ad);
  const auto mirrors = MirrorState();
  EXPECT_FALSE(Send<Network::ResponseRevival>(stageAd, ServiceType::Revival)->success);
  EXPECT_EQ(MirrorState(), mirrors);
  // The count goes on from the two challenge advertisements to 3, since the modes share one count
  // while each has its own daily limit.
  EXPECT_EQ(Send<Network::ResponseRevival>(stageAd, ServiceType::Revival)->revivalAdCount, 3);
  ExpectReloadEqual();
}

// Like Clear, it passes times and kill counts on unchecked so that the refusal cases can be built
// with it.
Network::RequestClearChallenge ChallengeResult(bool win, int32_t chapter, float playTime, int32_t kills = 0) {
  Network::RequestClearChallenge r;
  r.win = win;
  r.chapter = chapter;
  r.playTIme = playTime;
  r.enemyKillCount = kills;
  return r;
}

TEST_F(StageRequests, ChallengeBestTimesAndTiersTakenInTurn) {
  Account a;
  a.bestChapter = 10;
  Prepare(a);
  auto* challenge = server->GetData<Gateway::Challenge>(S::ChallengeTableName);
  ASSERT_NE(challenge, nullptr);
  ASSERT_FALSE(challenge->challengeInfos().empty());
  // A reference into the mirror, so the obtained reward count read after taking the rewards is the
  // updated one.
  const Gateway::Challenge::ChallengeInfo& info = challenge->challengeInfos().front();
  ASSERT_GE(info.clearInfo.size(), 2u);
  const int32_t chapter = info.chapter;
  const float second = info.clearInfo[1].clearTime;

  // A loss past the second tier keeps its time; a shorter win keeps the best and sets clear.
  auto loss = ChallengeResult(false, chapter, second + 0.6f, 7);
  auto lost = Send<Network::ResponseClearChallenge>(loss, ServiceType::ClearChallenge);
  ASSERT_TRUE(lost->success) << lost->message;
  EXPECT_FALSE(lost->clear);
  EXPECT_EQ(lost->bestPlayTime, std::floor(second + 0.6f));
  EXPECT_EQ(UserMirror().totalKillCount, 7);
  ExpectReloadEqual();
  // One second is far below the stored best. The clear mark and the best time are thus kept apart:
  // a win sets the first without lowering the second.
  auto win = ChallengeResult(true, chapter, 1);
  auto won = Send<Network::ResponseClearChallenge>(win, ServiceType::ClearChallenge);
  ASSERT_TRUE(won->success);
  EXPECT_TRUE(won->clear);
  EXPECT_EQ(won->bestPlayTime, lost->bestPlayTime);
  ExpectReloadEqual();

  Network::RequestReceiveChallengeReward take;
  take.chapter = chapter;
  auto rewards = Send<Network::ResponseReceiveChallengeReward>(take, ServiceType::ReceiveChallengeReward);
  ASSERT_TRUE(rewards->success) << rewards->message;
  // The best time has passed the tier at index 1, so a single request must take at least two
  // tiers. The exact number depends on the table's other tiers.
  EXPECT_GE(rewards->obatinedCount, 2);
  EXPECT_EQ(info.obtainedRewardCount, rewards->obatinedCount);
  EXPECT_FALSE(rewards->rewards.empty());
  // A random scroll has to be turned into a concrete kind before the answer is sent, so the player
  // is told what was really booked.
  for (const auto& reward : rewards->rewards) EXPECT_NE(reward.type(), RewardType::REWARD_SCROLL_RANDOM);
  ExpectReloadEqual();

  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string name;
    Network::RequestClearChallenge request;
    int32_t code;
  };
  // Unlike a chapter clear, the challenge refuses a play time of zero as well.
  std::vector<Case> cases = {
      {"no challenge row", ChallengeResult(true, 0, 10), 4200},
      {"zero play time", ChallengeResult(true, chapter, 0), 4201},
      {"NaN play time", ChallengeResult(true, chapter, nan), 4201},
      {"negative kills", ChallengeResult(true, chapter, 10, -1), 4201},
  };
  for (auto& c : cases)
    ExpectRefused<Network::ResponseClearChallenge>(c.request, ServiceType::ClearChallenge, c.code, c.name);
  // Repeats the earlier request with an unchanged best time, so there is no further tier to take.
  ExpectRefused<Network::ResponseReceiveChallengeReward>(take, ServiceType::ReceiveChallengeReward, 4302,
                                                         "nothing new");
  Network::RequestReceiveChallengeReward unknown;
  unknown.chapter = 0;
  ExpectRefused<Network::ResponseReceiveChallengeReward>(unknown, ServiceType::ReceiveChallengeReward, 4300,
                                                         "no challenge row");
  // Needs a second challenge row, one this account has not played; with a single row in the table
  // the check is left out.
  if (challenge->challengeInfos().size() > 1) {
    Network::RequestReceiveChallengeReward unplayed;
    unplayed.chapter = challenge->challengeInfos()[1].chapter;
    ExpectRefused<Network::ResponseReceiveChallengeReward>(unplayed, ServiceType::ReceiveChallengeReward,
                                                           4301, "no best time");
  }

  // A chapter the challenge screen does not open: not below the best stage chapter, or the
  // screen itself still locked (the sample rule: chapter 4 with a 120 s record there).
  Account early;
  early.bestChapter = chapter;
  Fresh(early);
  auto closed = ChallengeResult(true, chapter, 10);
  ExpectRefused<Network::ResponseClearChallenge>(closed, ServiceType::ClearChallenge, 4202, "not open");
  // At chapter 4 with 119 seconds the account is one second short of the 120 that open the screen.
  Account locked;
  locked.bestChapter = 4;
  locked.bestPlayTime = 119;
  Fresh(locked);
  // Makes sure the challenge's chapter lies below the best of 4. Otherwise the refusal could come
  // from the chapter rule and say nothing about the lock.
  ASSERT_LT(chapter, 4);
  ExpectRefused<Network::ResponseClearChallenge>(closed, ServiceType::ClearChallenge, 4202, "locked");
}

TEST_F(StageRequests, GoldMineEntriesAdRechargeAndExtraGems) {
  Account a;
  // With a best chapter of 3, gold mine chapter 4 is the highest one open, so the clears below
  // also test the upper edge.
  a.bestChapter = 3;
  a.level = 5;  // the gold mine opens at level 5
  a.goldMineEntries = 2;
  Prepare(a);
  const auto* mine = server->GetData<Gateway::GoldMine>(S::GoldMineTableName);
  ASSERT_NE(mine, nullptr);
  // The expected gold and gems are read from the table row, so the test holds when the amounts
  // change.
  const Gateway::GoldMine::GoldMineRewardInfo* row = mine->GetGoldMineRewardInfo(4);
  ASSERT_NE(row, nullptr);
  Network::RequestClearGoldMine clear;
  clear.chapter = 4;
  // Two entries are used up one after the other, leaving 1 and then 0; the next clear must be
  // refused.
  for (int32_t left : {1, 0}) {
    auto answer = Send<Network::ResponseClearGoldMine>(clear, ServiceType::ClearGoldMine);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(answer->remainCount, left);
    ASSERT_EQ(answer->rewards.size(), 1u);  // gold only while the ad recharge is unused
    EXPECT_EQ(answer->rewards[0].count().ToString(), row->goldReward.ToString());
    ExpectReloadEqual();
  }
  ExpectRefused<Network::ResponseClearGoldMine>(clear, ServiceType::ClearGoldMine, 4601, "no entry left");

  // The account's one advertisement buys one more entry. It also switches on the gem reward for
  // later clears, which is why the extra gems are checked after this point.
  Network::RequestRechargeGoldMineCount recharge;
  ASSERT_TRUE(
      Send<Network::ResponseRechargeGoldMineCount>(recharge, ServiceType::ChargeGoldMineKey)->success);
  EXPECT_EQ(UserMirror().goldMineRemainCount, 1);
  ExpectReloadEqual();
  ExpectRefused<Network::ResponseRechargeGoldMineCount>(recharge, ServiceType::ChargeGoldMineKey, 1000,
                                                        "second ad recharge");
  // Taken before the clear, because the two clears above paid gold and the gem balance must rise
  // from here by exactly the row's extra reward.
  const std::string gems = Amount(CurrencyType::Gem);
  auto extra = Send<Network::ResponseClearGoldMine>(clear, ServiceType::ClearGoldMine);
  ASSERT_TRUE(extra->success);
  ASSERT_EQ(extra->rewards.size(), 2u);
  EXPECT_EQ(extra->rewards[1].type(), RewardType::REWARD_GEM);
  EXPECT_EQ(Amount(CurrencyType::Gem), (BigInteger::TryParse(gems).value() + row->extraReward).ToString());
  ExpectReloadEqual();

  struct Refusal {
    int32_t level, chapter, code;
  };
  // Chapter 5 is two past the best and level 4 is one below the opening level; both count as not
  // open. Chapters 0 and -3 have no row and get a different code.
  for (const Refusal& c : std::vector<Refusal>{{5, 5, 4602}, {5, 0, 4600}, {5, -3, 4600}, {4, 4, 4602}}) {
    Account more;
    more.bestChapter = 3;
    more.level = c.level;
    Fresh(more);
    Network::RequestClearGoldMine r;
    r.chapter = c.chapter;
    ExpectRefused<Network::ResponseClearGoldMine>(r, ServiceType::ClearGoldMine, c.code,
                                                  fmt::format("level {} chapter {}", c.level, c.chapter));
  }
  // Runs on the last account of the loop, which still has its advertisement. Its level of 4 keeps
  // it out of the gold mine but does not stop the recharge.
  Client().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  const auto mirrors = MirrorState();
  EXPECT_FALSE(
      Send<Network::ResponseRechargeGoldMineCount>(recharge, ServiceType::ChargeGoldMineKey)->success);
  EXPECT_EQ(MirrorState(), mirrors);
  EXPECT_TRUE(
      Send<Network::ResponseRechargeGoldMineCount>(recharge, ServiceType::ChargeGoldMineKey)->success);
  ExpectReloadEqual();
}

}  // namespace
}  // namespace StageRequestTest
