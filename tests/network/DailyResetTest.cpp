/*
 * Checks the daily reset from the lobby's timed check down to the stored user and shop rows, for a
 * player who has just entered the game. The first test runs the manager's own check; the others
 * send the request straight to the gateway under a clock fixed at a chosen moment. Results are
 * read from the answer, the gateway's mirrors and the stored rows. A successful reset moves the
 * reset time, so within a test the next one succeeds only after a further boundary.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/Constants.h"
#include "data/User.h"
#include "network/server/Shop.h"
#include "network/server/requests/AccountRequests.h"
#include "platform/backend/FaultInjector.h"
#include "tests/network/AccountFixture.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using S = Gateway::BackendServer;
using Ostrelvane::Data::DateTime;
using std::chrono::days;
using std::chrono::hours;

// A player who entered the game at 00:59 UTC, one minute before the day's boundary.
class DailyReset : public AccountRequests {
 protected:
  void SetUp() override {
    startAt = "2026-03-11T00:59:00Z";
    AccountRequests::SetUp();
    ASSERT_TRUE(EnterGame());
    entered = Gateway::BackendHelper::FromBackendTime(serverNow);
  }
  // The gateway judges by its own clock, whatever time the record carries.
  std::shared_ptr<ResponseResetDay> Reset(DateTime at) {
    // The fixed clock lives on this call's stack, so the manager is put back as the server's clock
    // before returning; otherwise the server would keep a pointer to a dead object. The request's
    // time is 400 days ahead, so a gateway that judged by it would accept the resets the tests
    // expect to be refused.
    struct Fixed final : Ostrelvane::Data::IGameClock {
      DateTime at;
      [[nodiscard]] DateTime GameTime() const override { return at; }
      [[nodiscard]] double RealTime() const override { return 0; }
    } clock;
    clock.at = at;
    RequestResetDay request;
    request.currentTime = at + days(400);
    server().SetGameClock(&clock);
    auto answer = Send<ResponseResetDay>(request, ServiceType::ResetDay);
    server().SetGameClock(manager);
    return answer;
  }
  Gateway::Shop& shop() { return *server().GetData<Gateway::Shop>(S::ShopTableName); }
  Gateway::Shop::PackageItemInfo& Package(ShopCategoryType category, int32_t idx) {
    return *dynamic_cast<Gateway::Shop::PackageItemInfo*>(shop().GetItemInfo(category, idx));
  }
  DateTime entered;
};

TEST_F(DailyReset, LobbySendsOneResetAcrossTheBoundary) {
  int resets = 0;
  auto token = manager->OnResetDay.Subscribe([&] { ++resets; });
  // The lobby checks every frame; the manager asks at most once a minute.
  driver->StepUntil(
      [&] {
        manager->UpdateReset();
        return resets > 0;
      },
      60 * 200);
  ASSERT_EQ(resets, 1);
  // The condition is never met, so all 130 seconds run, at 60 frames a second, and at least two
  // more checks fall due. Neither may reset, as the new reset time holds until the next boundary.
  driver->StepUntil(
      [&] {
        manager->UpdateReset();
        return false;
      },
      60 * 130);
  EXPECT_EQ(resets, 1);
  manager->OnResetDay.Unsubscribe(token);

  // One write: the stored count went up once, and the reset time is past the boundary.
  EXPECT_EQ(Row(S::UserTableName)["loginCount"], 1);
  EXPECT_GT(user().resetTime,
            Gateway::BackendHelper::FromBackendTime(*Backend::ParseTime("2026-03-11T01:00:00Z")));
  EXPECT_EQ(manager->data().user().resetTime(), user().resetTime);
  EXPECT_EQ(manager->data().user().loginCount(), 1);
  EXPECT_EQ(ReloadDifferences(), "");
}

TEST_F(DailyReset, ResetIsRefusedUntilTheBoundaryAndWritesNothing) {
  using std::chrono::milliseconds;
  const auto before = Row(S::UserTableName)["updatedAt"];
  const DateTime boundary = entered + std::chrono::minutes(1);
  // 00:59:30 and 00:59:59.999 are still the old day.
  for (auto at : {entered + std::chrono::seconds(30), boundary - milliseconds(1)}) {
    auto answer = Reset(at);
    EXPECT_EQ(answer->errorCode, Gateway::AccountError::RESET_NOT_DUE);
    EXPECT_EQ(answer->message, Filled("system_001", "373001"));
  }
  EXPECT_EQ(Row(S::UserTableName)["updatedAt"], before);
  EXPECT_EQ(user().resetTime, entered);

  // 01:00:00.000 sharp is the new day; a reset on it holds until the next boundary.
  ASSERT_TRUE(Reset(boundary)->success);
  // The last reset now lies exactly on a boundary. A rule that took the first boundary at or after
  // it as the next due time would find 01:00 again and allow a second reset one millisecond later.
  EXPECT_EQ(Reset(boundary + milliseconds(1))->errorCode, Gateway::AccountError::RESET_NOT_DUE);
  EXPECT_EQ(Reset(boundary + hours(24) - milliseconds(1))->errorCode, Gateway::AccountError::RESET_NOT_DUE);
  EXPECT_TRUE(Reset(boundary + hours(24))->success);
}

TEST_F(DailyReset, RestoresAllowancesWithPackageExtras) {
  // The expected patrols are a base of 3, plus 2 for an active monthly package and 3 for an active
  // premium one, so both give 3 + 2 + 3 = 8. A monthly package counts at 10 days and no longer at
  // 31.
  struct Case {
    const char* name;
    int32_t monthlyDaysAgo;  // -1: never bought
    int32_t premiumDaysAgo;
    bool adSkipBought;
    int32_t patrols;
    bool adSkip;
  } cases[] = {
      {"no package", -1, -1, false, 3, false},          {"monthly 10 days ago", 10, -1, false, 5, false},
      {"monthly 31 days ago", 31, -1, false, 3, false}, {"premium active", -1, 5, false, 6, false},
      {"both active", 1, 1, false, 8, false},           {"ad-skip package", -1, -1, true, 3, true},
  };
  // The loop adds a day before each reset, so the first case runs at 02:59 on 12 March and the
  // others 24 hours apart. A second reset on the same day would be refused as not due.
  DateTime day = entered + hours(2);
  for (const auto& c : cases) {
    day += days(1);
    // A negative age gives the zero date-time. All three packages are set for each case, so no
    // purchase carries over from the case before.
    auto bought = [&](int32_t daysAgo) { return daysAgo < 0 ? DateTime{} : day - days(daysAgo); };
    Package(ShopCategoryType::MonthlyPackage, Constants::MONTHLY_PACKAGE_IDX)
        .SetPurchaseTime(bought(c.monthlyDaysAgo));
    Package(ShopCategoryType::MonthlyPackage, Constants::PREMIUM_MONTHLY_PACKAGE_IDX)
        .SetPurchaseTime(bought(c.premiumDaysAgo));
    Package(ShopCategoryType::Package, Constants::ADSKIP_PACKAGE_IDX)
        .SetPurchaseTime(c.adSkipBought ? day : DateTime{});
    // Yesterday's use: one fast patrol left, no gem recharge, one gold mine entry.
    user().SetFastPatrolRemainCount(1);
    user().gemEnergeRechargeRemainCount = 0;
    user().adEnergeRechargeRemainCount = 3;
    user().SetGoldMineRemainCount(1);
    // Read before the reset, which raises this same count.
    const int32_t logins = user().loginCount;

    auto answer = Reset(day);
    ASSERT_TRUE(answer && answer->success) << c.name;
    EXPECT_EQ(answer->fastPatrolRemainCount, c.patrols) << c.name;
    EXPECT_EQ(answer->adSkip, c.adSkip) << c.name;
    EXPECT_EQ(answer->fastforwardSpeed, 0.0f) << c.name;
    EXPECT_EQ(answer->gemEnergyRechargeRemainCount, 3) << c.name;
    EXPECT_EQ(answer->adEnergyRechargeRemainCount, 3) << c.name;
    EXPECT_EQ(answer->goldMineRemainCount, 2) << c.name;
    EXPECT_EQ(answer->loginCount, logins + 1) << c.name;
    EXPECT_EQ(answer->attendanceDay, 0);
    EXPECT_EQ(answer->resetTime, day);
    const auto row = Row(S::UserTableName);
    EXPECT_EQ(row["fastPatrolRemainCount"], c.patrols) << c.name;
    EXPECT_EQ(row["activateAdSkip"], c.adSkip) << c.name;
  }
  // A count above the allowance is not lowered.
  user().SetFastPatrolRemainCount(9);
  day += days(1);
  // The last case left both patrol packages unbought, so the allowance is 3 again; a reset that
  // simply assigned it would turn 9 into 3.
  EXPECT_EQ(Reset(day)->fastPatrolRemainCount, 9);
}

TEST_F(DailyReset, RenewsShopOffersAfterTheWrite) {
  auto* gold = dynamic_cast<Gateway::Shop::GoldItemInfo*>(
      shop().GetItemInfo(ShopCategoryType::Gold, ShopCycleType::Daily));
  ASSERT_NE(gold, nullptr);
  gold->SetPurchaseCount(2);
  for (const auto& item : *shop().GetItemInfos(ShopCategoryType::Periodic))
    dynamic_cast<Gateway::Shop::PeriodicItemInfo&>(*item).SetPurchaseCount(1);

  // A failed write changes no mirror, the periodic counts included.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  auto failed = Reset(entered + hours(3));
  EXPECT_FALSE(failed->success);
  EXPECT_EQ(failed->message, Ostrelvane::Localization::Get("system_005"));
  EXPECT_EQ(gold->purchaseCount, 2);
  for (const auto& item : *shop().GetItemInfos(ShopCategoryType::Periodic))
    EXPECT_EQ(dynamic_cast<Gateway::Shop::PeriodicItemInfo&>(*item).purchaseCount, 1);
  EXPECT_EQ(user().resetTime, entered);

  // The failed attempt used up the injected fault and left the reset time alone, so the same
  // moment is still due and is accepted now.
  auto answer = Reset(entered + hours(3));
  ASSERT_TRUE(answer->success);
  EXPECT_EQ(gold->purchaseCount, 0);
  int periodic = 0;
  int daily = 0;
  for (const auto& record : answer->syncShopItems) {
    if (record->category() == ShopCategoryType::Periodic) ++periodic;
    if (const auto* offer = dynamic_cast<const ShopDailyItem*>(record.get())) {
      ++daily;
      // The slot's reward index looks up the reward info, and it is that info's own index that the
      // record sent to the client has to carry.
      const auto* slot = dynamic_cast<Gateway::Shop::DailyItemInfo*>(
          shop().GetItemInfo(ShopCategoryType::Daily, offer->idx()));
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(shop().GetDailyRewardInfo(slot->rewardIdx)->rewardIdx, offer->rewardIdx());
    }
  }
  EXPECT_EQ(periodic, static_cast<int>(shop().GetItemInfos(ShopCategoryType::Periodic)->size()));
  EXPECT_GT(daily, 0);
  EXPECT_EQ(answer->syncShopItems.back()->idx(), gold->idx);
  EXPECT_EQ(ReloadDifferences(), "");
}

// The player entered on game day 0; Weekly and Monthly rows start again on every 7th and 30th
// day from then, bought or not in between, and the daily row on every day.
TEST_F(DailyReset, WeeklyAndMonthlyGoldRowsClearWhenTheirCycleStartsAnew) {
  auto& weekly =
      *dynamic_cast<Gateway::Shop::GoldItemInfo*>(shop().GetItemInfo(ShopCategoryType::Gold, 401002));
  auto& monthly =
      *dynamic_cast<Gateway::Shop::GoldItemInfo*>(shop().GetItemInfo(ShopCategoryType::Gold, 401003));
  weekly.cycleType = ShopCycleType::Weekly;
  monthly.cycleType = ShopCycleType::Monthly;
  // The day of the reset itself decides. Between the cases for 14 and 29, days 21 and 28 pass
  // without a reset, and the weekly count still stays at 2 on day 29. Day 30 clears the monthly
  // row alone, as 30 is no multiple of 7.
  struct Case {
    int32_t day;
    bool weeklyCleared, monthlyCleared;
  } cases[] = {{1, false, false}, {6, false, false},  {7, true, false},  {8, false, false},
               {14, true, false}, {29, false, false}, {30, false, true}, {35, true, false}};
  const DateTime dayZero = entered + std::chrono::minutes(1);  // the first turn after entering
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    weekly.SetPurchaseCount(2);
    monthly.SetPurchaseCount(1);
    // The turn at 01:00 on 11 March already starts day 1, hence the minus one: day 1 is reset at
    // 04:00 that day, and day 7 at 04:00 on 17 March.
    auto answer = Reset(dayZero + days(c.day - 1) + hours(3));
    ASSERT_TRUE(answer->success);
    EXPECT_EQ(weekly.purchaseCount, c.weeklyCleared ? 0 : 2);
    EXPECT_EQ(monthly.purchaseCount, c.monthlyCleared ? 0 : 1);
    auto stored = [&](int32_t idx) {
      const auto row = Row(S::ShopTableName);
      const auto column = Gateway::BackendHelper::Column(Gateway::BackendHelper::ShopPrefix, idx);
      return row.contains(column) ? row[column].dump() : std::string();
    };
    if (c.weeklyCleared) {
      EXPECT_NE(stored(401002).find("\"purchaseCount\":0"), std::string::npos);
    }
    if (c.monthlyCleared) {
      EXPECT_NE(stored(401003).find("\"purchaseCount\":0"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace NetworkTest
