/*
 * Claims the shop's two cumulative rewards, the daily gems of a bought package and the steps
 * reached by days of purchases. A test stages the player's past in rows, calls Enter, then moves
 * _now where time matters and sends claims. Package claims are refused with 8200 to 8202 and step
 * claims with 8300 to 8302, while a full inventory answers 2704. Results are checked in the
 * answer, in the server's Currency and Shop, and in the stored rows, so a refusal that changed
 * just one of them would show.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>

#include "network/protocol/Messages.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Shop.h"
#include "tests/network/shop/ShopFixture.h"

namespace ShopTest {
namespace {

using namespace std::chrono_literals;
using S = Gateway::BackendServer;
using Ostrelvane::Network::RequestReceiveCumulativeReward;
using Ostrelvane::Network::RequestReceivePeriodicCumulativeReward;
using Ostrelvane::Network::ResponseReceiveCumulativeReward;
using Ostrelvane::Network::ResponseReceivePeriodicCumulativeReward;

constexpr int32_t MONTHLY = 406000;          // 30 days, 100 gems a day beside its perks
constexpr int32_t PREMIUM_MONTHLY = 406001;  // never bought here

class CumulativeClaims : public ShopFixture {
 protected:
  // A monthly package bought at the fixture's start, 50 gems held.
  void BuyMonthlyAtStart() {
    // The base for later times: tests set _now to bought plus an offset.
    bought = Now();
    Gateway::Shop::PackageItemInfo info;
    // The count starts at 1 because the purchase itself paid day 0. Must run before Enter, like
    // the other row changes.
    rows[S::ShopTableName].Set(BackendHelper::Column(BackendHelper::ShopPrefix, MONTHLY),
                               BackendHelper::ConvertShopPackageItemPurchaseTimeParam(info, 1, bought));
    // Gem and its running total start equal, so with nothing spent one expected number fits both.
    rows[S::CurrencyTableName].Set("Gem", Amount(50)).Set("TotalGem", Amount(50));
  }

  std::shared_ptr<ResponseReceiveCumulativeReward> Claim(ShopCategoryType category, int32_t idx) {
    RequestReceiveCumulativeReward request;
    request.type = ServiceType::ReceiveCumulativeReward;
    request.categoryType = category;
    request.idx = idx;
    // A year ahead would make all 30 days due, so a handler reading this field would pay where the
    // tests expect 8201.
    request.currentTime = Now() + std::chrono::days(365);  // a client's clock is never trusted
    return Send<ResponseReceiveCumulativeReward>(request);
  }
  std::shared_ptr<ResponseReceivePeriodicCumulativeReward> ClaimStep(int32_t day) {
    RequestReceivePeriodicCumulativeReward request;
    request.type = ServiceType::ReceivePeriodicCumulativeReward;
    request.day = day;
    return Send<ResponseReceivePeriodicCumulativeReward>(request);
  }

  Gateway::Currency& Currency() { return *server->GetData<Gateway::Currency>(S::CurrencyTableName); }
  Gateway::Shop& Shop() { return *server->GetData<Gateway::Shop>(S::ShopTableName); }
  BigInteger Gems() { return Currency().GetCurrencyInfo(CurrencyType::Gem)->value; }
  // Days paid so far, day 0 included. The cast needs a package record for MONTHLY, so
  // BuyMonthlyAtStart has to come first.
  int32_t MonthlyCount() {
    return dynamic_cast<Gateway::Shop::PackageItemInfo*>(
               Shop().GetItemInfo(ShopCategoryType::MonthlyPackage, MONTHLY))
        ->purchaseCount;
  }

  DateTime bought;
};

TEST_F(CumulativeClaims, PackagePaysEveryDueDayOnceAndNothingPastItsCycle) {
  BuyMonthlyAtStart();
  Enter();
  struct Step {
    // Counted from the purchase, not from the previous step, though the steps run in order on the
    // same player.
    std::chrono::hours at;  // since the purchase
    bool success;
    int32_t code, count;
    int64_t gems;
  };
  // Due days are the whole days since the purchase plus one, at most 30, less the count already
  // paid. At 72h that is 4 - 2 = 2 days, 200 gems; at 80h 4 - 4 = 0, so 8201; at 40 days 30 - 4 =
  // 26 days, 2600 gems.
  const Step steps[] = {
      {12h, false, 8201, 1, 50},            // the purchase paid day 0
      {24h, true, 0, 2, 150},               // day 1
      {72h, true, 0, 4, 350},               // days 2 and 3 in one claim
      {80h, false, 8201, 4, 350},           // day 3 is paid
      {40 * 24h, true, 0, 30, 350 + 2600},  // days 4 to 29: the cycle ends there
      {41 * 24h, false, 8201, 30, 2950},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.at.count());
    _now = BackendHelper::ToBackendTime(bought + step.at);
    auto answer = Claim(ShopCategoryType::MonthlyPackage, MONTHLY);
    EXPECT_EQ(answer->success, step.success) << answer->message;
    EXPECT_EQ(answer->errorCode, step.code);
    EXPECT_EQ(MonthlyCount(), step.count);
    EXPECT_EQ(Gems(), BigInteger(step.gems));
    // Count and gems above are checked for refusals too; the rest describes a payout.
    if (!step.success) continue;
    EXPECT_EQ(answer->receiveCount, step.count);
    EXPECT_EQ(answer->idx, MONTHLY);
    ASSERT_EQ(answer->syncCurrencies.size(), 2U) << "the gems and their running total";
    EXPECT_EQ(answer->syncCurrencies[0].value(), BigInteger(step.gems));
    EXPECT_EQ(answer->syncCurrencies[1].type(), CurrencyType::TotalGem);
    // One entry even when a claim covers several days, as at 72h.
    ASSERT_EQ(answer->rewards.size(), 1U) << "the perks are paid at purchase only";
    EXPECT_EQ(answer->rewards[0].type(), RewardType::REWARD_GEM);
    EXPECT_EQ(Currency().GetCurrencyInfo(CurrencyType::TotalGem)->value, BigInteger(step.gems));
    ExpectReloadEqual();
  }
}

TEST_F(CumulativeClaims, PackageRefusalsChangeNothing) {
  BuyMonthlyAtStart();
  Enter();
  // Two days are due by now, so the MONTHLY cases are refused for their category and not because
  // nothing is left to pay.
  _now = BackendHelper::ToBackendTime(bought + 48h);
  struct Case {
    int32_t category;
    int32_t idx;
    int32_t code;
  };
  const Case cases[] = {
      {10, 999999, 8200},           // no such offer
      {0, MONTHLY, 8200},           // category 0
      {6, MONTHLY, 8200},           // the pass is no shop item
      {99, MONTHLY, 8200},          // no such category
      {1, 400001, 8200},            // a gem offer is no package
      {10, PREMIUM_MONTHLY, 8202},  // never bought
  };
  const std::string before = Rows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    // The cast lets through numbers that need not name a category, such as 99, so the handler has
    // to check the range itself.
    auto answer = Claim(static_cast<ShopCategoryType>(c.category), c.idx);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, c.code);
    EXPECT_TRUE(answer->rewards.empty());
  }
  // A record of the wrong type is answered once, as a refusal.
  for (auto kind : {ServiceType::ReceiveCumulativeReward, ServiceType::ReceivePeriodicCumulativeReward}) {
    // Carries the type of a claim but none of its fields, so the handler cannot read it as its own
    // request record.
    Ostrelvane::Network::RequestHeader plain;
    plain.type = kind;
    auto answer = Send<Ostrelvane::Network::ResponseHeader>(plain);
    EXPECT_FALSE(answer->success);
    EXPECT_NE(answer->errorCode, 0);
  }
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Gems(), BigInteger(50));
  EXPECT_EQ(MonthlyCount(), 1);
}

TEST_F(CumulativeClaims, FailedWritesChangeNothingAndTheClaimStaysDue) {
  BuyMonthlyAtStart();
  // Three days of purchases with no step received, so step 1 is open beside the package's day 1.
  rows[S::ShopTableName]
      .Set(BackendHelper::PeriodicCumulative, BackendHelper::ConvertShopPeriodicCumulativeParam(3, Now()))
      .Set(BackendHelper::ReceivePeriodicCumuativeCount, 0);
  Enter();
  _now = BackendHelper::ToBackendTime(bought + 24h);
  const std::string before = Rows();
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Claim(ShopCategoryType::MonthlyPackage, MONTHLY)->success);
  // Injected again because the first failure was spent on the package claim.
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(ClaimStep(1)->success);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Gems(), BigInteger(50));
  EXPECT_EQ(MonthlyCount(), 1);
  EXPECT_EQ(Shop().receivePeriodicCumuativeCount, 0);
  ExpectReloadEqual();

  // The same claims at the same time now go through, so the failures used nothing up.
  EXPECT_TRUE(Claim(ShopCategoryType::MonthlyPackage, MONTHLY)->success);
  EXPECT_TRUE(ClaimStep(1)->success);
  // 50 held, 100 for the package's day 1 and 100 for step 1.
  EXPECT_EQ(Gems(), BigInteger(250));
  ExpectReloadEqual();
}

TEST_F(CumulativeClaims, PeriodicStepsPayOnceWhenReached) {
  // The first value is the days of purchases reached, the second the last step received.
  rows[S::ShopTableName]
      .Set(BackendHelper::PeriodicCumulative, BackendHelper::ConvertShopPeriodicCumulativeParam(5, Now()))
      .Set(BackendHelper::ReceivePeriodicCumuativeCount, 1);
  rows[S::CurrencyTableName].Set("Key", Amount(2));
  Enter();
  const std::string before = Rows();
  struct Case {
    int32_t day, code;
  };
  // Steps are days 1, 3, 7, 14 and 30; five days of purchases are reached, day 1 received.
  const Case refusals[] = {{0, 8300}, {-1, 8300}, {31, 8300}, {2, 8300}, {7, 8301}, {30, 8301}, {1, 8302}};
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.day);
    auto answer = ClaimStep(c.day);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, c.code);
  }
  EXPECT_EQ(Rows(), before);

  auto answer = ClaimStep(3);
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(answer->day, 3);
  ASSERT_EQ(answer->rewards.size(), 1U);
  EXPECT_EQ(answer->rewards[0].type(), RewardType::REWARD_KEY);
  EXPECT_EQ(answer->rewards[0].count(), BigInteger(5));
  // 2 keys held plus the 5 of this step.
  EXPECT_EQ(Currency().GetCurrencyInfo(CurrencyType::Key)->value, BigInteger(7));
  // Holds the day of the last step, not how many were received: after steps 1 and 3 it is 3, not
  // 2.
  EXPECT_EQ(Shop().receivePeriodicCumuativeCount, 3);
  ExpectReloadEqual();
  EXPECT_EQ(ClaimStep(3)->errorCode, 8302);
}

TEST_F(CumulativeClaims, BoxStepFillsAFreeSlotAndStopsAtTheLimit) {
  // Step 7 is reached and step 3 received, so the full inventory is the one reason left to refuse.
  rows[S::ShopTableName]
      .Set(BackendHelper::PeriodicCumulative, BackendHelper::ConvertShopPeriodicCumulativeParam(7, Now()))
      .Set(BackendHelper::ReceivePeriodicCumuativeCount, 3);
  // 290 slots with none free. The companion test differs just in leaving one free.
  FillAllKinds(290, 0);
  Enter();
  const std::string before = Rows();
  EXPECT_EQ(ClaimStep(7)->errorCode, 2704);
  EXPECT_EQ(Rows(), before);
  // The step stays unreceived, so it can be claimed once there is room.
  EXPECT_EQ(Shop().receivePeriodicCumuativeCount, 3);
}

TEST_F(CumulativeClaims, BoxStepReusesAFreeSlot) {
  rows[S::ShopTableName]
      .Set(BackendHelper::PeriodicCumulative, BackendHelper::ConvertShopPeriodicCumulativeParam(7, Now()))
      .Set(BackendHelper::ReceivePeriodicCumuativeCount, 3);
  // Leaves one of the 290 slots free, enough for the single piece in the box.
  FillAllKinds(290, 1);
  Enter();
  auto answer = ClaimStep(7);
  ASSERT_TRUE(answer->success) << answer->message;
  ASSERT_EQ(answer->syncItems.size(), 1U);
  const auto& piece = answer->syncItems[0];
  EXPECT_EQ(piece.identifier(), "100000") << "the free slot is filled, no column is added";
  // Looked up by the type in the answer, so the test does not depend on which kind the box gives.
  const auto* kind = server->GetItemData(piece.type());
  // Still 290 with no empty slot left: the piece took the free one and the list did not grow.
  EXPECT_EQ(kind->ownedItems().size(), 290U);
  EXPECT_TRUE(kind->GetEmptyOwnedItems().empty());
  ASSERT_EQ(answer->rewards.size(), 1U);
  EXPECT_EQ(answer->rewards[0].idx(), piece.idx());
  ExpectReloadEqual();
}

}  // namespace
}  // namespace ShopTest
