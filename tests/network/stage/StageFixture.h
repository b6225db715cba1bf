/*
 * Builds the starting state of an account for the stage request tests and hands it to the shared
 * gateway fixture. A test fills in an Account and passes it to Prepare or Fresh; both turn it into
 * backend table rows through RowsOf and forward them to the base class. Apart from one fixed
 * recharge start, times are given as ages before the fixture's clock, so a case can say how long
 * something has waited without knowing the date. Extra rows go in last and win over what the plain
 * fields produced.
 */
#pragma once
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/server/BackendHelper.h"
#include "network/server/Shop.h"
#include "tests/common/GatewayFixture.h"

namespace StageRequestTest {

namespace Gateway = GatewayTest::Gateway;
namespace Network = GatewayTest::Network;
using Gateway::BackendHelper;
using GatewayTest::S;

// The account a case starts from; every field is written through the backend.
struct Account {
  int64_t energy = 30;
  int64_t gold = 1000;
  int64_t gem = 50;
  int64_t key = 0;
  int32_t level = 1;
  int32_t exp = 0;
  int32_t bestChapter = 0;
  int32_t bestPlayTime = 0;
  int32_t missionsTaken = 0;
  // Starts the recharge clock at a fixed date, for cases that need a running clock but not its
  // age. If rechargeSecondsAgo is set too, that start is written after this one.
  bool rechargeRunning = false;
  std::optional<int64_t> rechargeSecondsAgo;  // the recharge clock's start, before the fixture's now
  int32_t gemRecharges = 3;
  int32_t adRecharges = 3;
  int64_t coins = 0;
  int32_t revivalAds = 0;
  int32_t goldMineEntries = 1;
  int32_t goldMineAds = 1;
  // The patrol: its start and last roll in seconds before now (none: unset), the pending rolls.
  std::optional<int64_t> patrolSecondsAgo;
  std::optional<int64_t> rollSecondsAgo;
  int32_t pendingScrolls = 0;
  int32_t pendingItems = 0;
  bool freeFastPatrolUsed = false;
  int32_t fastPatrols = 3;
  std::vector<std::pair<int32_t, int32_t>> packagesBought;  // monthly package idx, bought days ago
  std::vector<int32_t> tutorialsCleared;
  std::map<std::string, Backend::Param> extraRows;  // further tables, or columns replacing these
};

class StageFixture : public GatewayTest::GatewayFixture {
 protected:
  std::map<std::string, Backend::Param> RowsOf(const Account& a) {
    Backend::Param user;
    user.Set("level", a.level).Set("exp", a.exp).Set("bestPlayTime", a.bestPlayTime);
    if (a.rechargeRunning)
      user.Set("energeRechargeStartTime", *Backend::ParseTime("2024-05-01T08:00:00.000000Z"));
    if (a.rechargeSecondsAgo)
      user.Set("energeRechargeStartTime", _now - std::chrono::seconds(*a.rechargeSecondsAgo));
    if (a.patrolSecondsAgo) user.Set("patrolTime", _now - std::chrono::seconds(*a.patrolSecondsAgo));
    if (a.rollSecondsAgo) user.Set("patrolRandomRewardTime", _now - std::chrono::seconds(*a.rollSecondsAgo));
    user.Set(BackendHelper::GemEnergeRechargeRemainCount, a.gemRecharges)
        .Set(BackendHelper::AdEnergeRechargeRemainCount, a.adRecharges)
        .Set(BackendHelper::RevivalAdCount, a.revivalAds)
        .Set("goldMineRemainCount", a.goldMineEntries)
        .Set("adGoldMineRemainCount", a.goldMineAds)
        .Set("patrolRandomScrollRewardCount", a.pendingScrolls)
        .Set("patrolRandomItemRewardCount", a.pendingItems)
        .Set("freeFastPatrol", a.freeFastPatrolUsed)
        .Set("fastPatrolRemainCount", a.fastPatrols);
    Backend::Param stage;
    stage.Set(BackendHelper::BestChapterPrefix, a.bestChapter)
        .Set(BackendHelper::StageMissionPrefix, a.missionsTaken);
    Backend::Param shop;
    // Days are counted back from the fixture's time, so {idx, 30} is a package bought exactly 30
    // days before now. Each idx gets its own column in the shop row.
    for (const auto& [idx, daysAgo] : a.packagesBought) {
      const Gateway::Shop::PackageItemInfo info;
      shop.Set(BackendHelper::Column(BackendHelper::ShopPrefix, idx),
               BackendHelper::ConvertShopPackageItemPurchaseTimeParam(info, 1,
                                                                      Now() - std::chrono::days(daysAgo)));
    }
    Backend::Param tutorial;
    for (int32_t idx : a.tutorialsCleared)
      tutorial.Set(BackendHelper::Column(BackendHelper::TutorialPrefix, idx),
                   BackendHelper::ConvertTutorialParam(true));
    // One gold amount fills both Gold and TotalGold, and one gem amount both Gem and TotalGem, so
    // an account starts with each total equal to its balance.
    std::map<std::string, Backend::Param> rows = {
        {S::UserTableName, user},
        {S::StageTableName, stage},
        {S::ShopTableName, shop},
        {S::TutorialTableName, tutorial},
        {S::CurrencyTableName, GatewayTest::Amounts({{CurrencyType::Energy, a.energy},
                                                     {CurrencyType::Gold, a.gold},
                                                     {CurrencyType::TotalGold, a.gold},
                                                     {CurrencyType::Gem, a.gem},
                                                     {CurrencyType::TotalGem, a.gem},
                                                     {CurrencyType::Key, a.key},
                                                     {CurrencyType::RevivalCoin, a.coins}})}};
    // Assigning replaces the table's whole set of columns instead of merging into it. A case that
    // overrides the currency table must name again each amount it still wants to set, as the
    // largest-amount test does for energy and gems.
    for (const auto& [table, columns] : a.extraRows) rows[table] = columns;
    return rows;
  }

  // These two names hide the base class's versions, which take rows, so the calls have to be
  // qualified. Tests that go through several accounts use Fresh for each later one.
  void Prepare(const Account& a) { GatewayFixture::Prepare(RowsOf(a)); }
  void Fresh(const Account& a) { GatewayFixture::Fresh(RowsOf(a)); }
};

}  // namespace StageRequestTest
