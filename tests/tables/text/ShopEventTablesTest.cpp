// Lookups by the key columns of the currency, shop, mission and event tables of the real pack.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "platform/tabledb/Database.h"
#include "tables/Currency.h"
#include "tables/GrowthFund.h"
#include "tables/SevenDayAttendance.h"
#include "tables/SevenDayMedalReward.h"
#include "tables/SevenDayMission.h"
#include "tables/ShopDaily.h"
#include "tables/ShopDailyReward.h"
#include "tables/ShopGem.h"
#include "tables/ShopGold.h"
#include "tables/ShopPackage.h"
#include "tables/ShopPass.h"
#include "tables/ShopPeriodic.h"
#include "tables/ShopPeriodicCumulative.h"
#include "tables/ShopReward.h"
#include "tables/ShopSupply.h"
#include "tables/StageMission.h"
#include "tables/StageMissionReward.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Ostrelvane::BGData;

// Each test starts from a fresh load of the real pack and looks up its row pointers after that
// load.
class ShopEventTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok()) << TestCommon::PackPath();
  }
};

// The lines of a ShopReward group, in row order.
std::vector<ShopReward*> Group(int32_t idx) {
  // An idx that no row has gives an empty vector. The tests use this to find reward references
  // that lead nowhere, and need a non-empty result before they call front.
  return ShopReward::FindEntities([&](ShopReward& r) { return r.idx() == idx; });
}

TEST_F(ShopEventTables, CurrencyRowsByType) {
  for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::TotalGold,
                            CurrencyType::TotalGem, CurrencyType::LegendBootsMaterial}) {
    // FindEntity would return the first match and hide a second one, so the rows are collected and
    // counted: each type must have exactly one.
    auto rows = Currency::FindEntities([&](Currency& r) { return r.currency_type() == type; });
    ASSERT_EQ(rows.size(), 1u) << TableDb::EnumName(type);
  }
  // The loop has already proved that there is one Gem row and would have ended the test otherwise,
  // so the pointer is used without a null check.
  Currency* gem = Currency::FindEntity([](Currency& r) { return r.currency_type() == CurrencyType::Gem; });
  EXPECT_EQ(gem->reward_type(), RewardType::REWARD_GEM);
  EXPECT_EQ(gem->name(), "currency_gem_name");
}

TEST_F(ShopEventTables, OffersTheGameNamesByIdx) {
  // The daily-shop tutorial: slot 402003 sells good 420000, which belongs to the slot's group.
  ShopDaily* slot = ShopDaily::FindEntity([](ShopDaily& r) { return r.idx() == 402003; });
  ASSERT_NE(slot, nullptr);
  ShopDailyReward* good = ShopDailyReward::FindEntity([](ShopDailyReward& r) { return r.idx() == 420000; });
  ASSERT_NE(good, nullptr);
  // The slot does not name its good directly. The two are linked by the group number, so both
  // columns must agree for the slot to offer this good.
  EXPECT_EQ(good->group_idx(), slot->daily_reward_group());
  EXPECT_EQ(good->cost_type(), slot->cost_type());

  const std::map<int32_t, ShopCategoryType> packages = {{405000, ShopCategoryType::NeedPackage},
                                                        {406000, ShopCategoryType::MonthlyPackage},
                                                        {406001, ShopCategoryType::MonthlyPackage},
                                                        {407000, ShopCategoryType::Package}};
  for (const auto& [idx, category] : packages) {
    // The key is copied into i because older C++ rules do not let a lambda capture a structured
    // binding by name.
    ShopPackage* row = ShopPackage::FindEntity([i = idx](ShopPackage& r) { return r.idx() == i; });
    ASSERT_NE(row, nullptr) << idx;
    EXPECT_EQ(row->type(), category) << idx;
    EXPECT_FALSE(Group(row->reward_group()).empty()) << idx;
  }
  // The monthly packages carry the patrol bonuses the patrol reads from their groups.
  auto has = [](int32_t package, RewardType type) {
    // No null check is needed for the three packages asked for below: they are keys of the map
    // above, whose loop ends the test when a row is missing.
    ShopPackage* row = ShopPackage::FindEntity([&](ShopPackage& r) { return r.idx() == package; });
    for (ShopReward* line : Group(row->reward_group())) {
      if (line->reward_type() == type) return true;
    }
    // Reached both for an empty group and for a group without a line of this type.
    return false;
  };
  EXPECT_TRUE(has(406000, RewardType::PATROL_REVENUE_INCREASE));
  EXPECT_TRUE(has(406001, RewardType::PREMIUM_PATROL_REVENUE_INCREASE));
  EXPECT_TRUE(has(407000, RewardType::AD_SKIP));

  ShopPass* growth = ShopPass::FindEntity([](ShopPass& r) { return r.type() == ShopPassType::GROWTH_PASS; });
  ASSERT_NE(growth, nullptr);
  // The tag is compared as an integer, hence the cast of the enum value.
  EXPECT_EQ(growth->badge_tag(), static_cast<int32_t>(ShopTagType::Hot));
}

// An offer idx must be unique across all the shop tables visited here, not just within its own
// table, so one set collects them all.
TEST_F(ShopEventTables, EveryCategoryHasOffersWithRewardGroups) {
  std::set<int32_t> idxs;
  // insert reports false in second when the idx is already there. If ShopGem used 400001 and a
  // ShopGold row repeated it, the second call would fail with "idx 400001 twice".
  auto offer = [&](int32_t idx) { EXPECT_TRUE(idxs.insert(idx).second) << "idx " << idx << " twice"; };
  ShopGem::ForEachEntity([&](ShopGem& r) {
    offer(r.idx());
    // The assertion returns from the lambda for this row only. It keeps front on the next line
    // away from an empty vector, while the other rows are still checked.
    ASSERT_FALSE(Group(r.reward()).empty());
    EXPECT_EQ(Group(r.reward()).front()->reward_type(), RewardType::REWARD_GEM);
  });
  bool dailyGold = false;
  ShopGold::ForEachEntity([&](ShopGold& r) {
    offer(r.idx());
    // Once true, the flag stays true, so the daily offer may stand anywhere in the table.
    dailyGold = dailyGold || r.cycle_type() == ShopCycleType::Daily;
    ASSERT_FALSE(Group(r.reward()).empty());
  });
  EXPECT_TRUE(dailyGold);
  ShopDaily::ForEachEntity([&](ShopDaily& r) { offer(r.idx()); });
  std::set<ShopCategoryType> packageCategories;
  ShopPackage::ForEachEntity([&](ShopPackage& r) {
    offer(r.idx());
    packageCategories.insert(r.type());
  });
  // Counts categories, not packages, so a further package of a known category does not change the
  // number.
  EXPECT_EQ(packageCategories.size(), 5u);
  ShopSupply::ForEachEntity([&](ShopSupply& r) { offer(r.idx()); });
  ShopPeriodic::ForEachEntity([&](ShopPeriodic& r) {
    offer(r.idx());
    EXPECT_FALSE(Group(r.reward()).empty());
  });
  ShopPass::ForEachEntity([&](ShopPass& r) { offer(r.idx()); });
  // A lower bound lets offers be added without touching the test; a repeated idx counts once here.
  EXPECT_GE(idxs.size(), 30u);
}

TEST_F(ShopEventTables, SupplyBoxesWithTheirGroupsAndGuarantees) {
  // The first row of each box sets the box's guarantee counters.
  std::map<ShopSupplyCategoryType, ShopSupply*> first;
  // try_emplace leaves an existing entry as it is, so the row met first in table order stays. A
  // plain assignment would keep the last row of each box, whose counters are not the ones checked
  // below.
  ShopSupply::ForEachEntity([&](ShopSupply& r) { first.try_emplace(r.category(), &r); });
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(first[ShopSupplyCategoryType::SuppliesElite]->confirm_reward_01_target_count(), 10);
  EXPECT_EQ(first[ShopSupplyCategoryType::SpecialSupplies]->confirm_reward_02_target_count(), 50);
  ShopSupply* event = first[ShopSupplyCategoryType::SpecialSuppliesEvent];
  EXPECT_GT(event->confirm_reward_group_03(), 0);
  // The special box of the cumulative track's S-class reward is draw group 5.
  EXPECT_EQ(event->reward_group(), 5);
  // A box offers one option per way to pay; the multi-draw one draws ten.
  ShopSupply* keyTen = ShopSupply::FindEntity([](ShopSupply& r) {
    // Box, payment and the multiple flag are all needed; without the flag the search could stop at
    // a single draw paid with keys.
    return r.category() == ShopSupplyCategoryType::Supplies && r.cost_type() == ShopCostType::Key &&
           r.is_multiple();
  });
  ASSERT_NE(keyTen, nullptr);
  EXPECT_EQ(keyTen->gacha_count(), 10);
  // No box is named, so this is the first option paid by Ad in table order, whichever box it
  // belongs to.
  ShopSupply* ad = ShopSupply::FindEntity([](ShopSupply& r) { return r.cost_type() == ShopCostType::Ad; });
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->free_time());
  EXPECT_GT(ad->free_time_sec(), 0);
}

TEST_F(ShopEventTables, PeriodicCumulativeStepsByDay) {
  int32_t last = 0;
  ShopPeriodicCumulative::ForEachEntity([&](ShopPeriodicCumulative& r) {
    // With last starting at 0, the strict comparison demands three things at once: days are
    // positive, ascend and do not repeat. Days 3, 7, 7 would fail at the third row.
    EXPECT_GT(r.day(), last);
    last = r.day();
    EXPECT_FALSE(Group(r.reward_idx()).empty()) << "day " << r.day();
  });
  ShopPeriodicCumulative* week =
      ShopPeriodicCumulative::FindEntity([](ShopPeriodicCumulative& r) { return r.day() == 7; });
  ASSERT_NE(week, nullptr);
  ShopReward* box = Group(week->reward_idx()).front();
  EXPECT_EQ(box->reward_type(), RewardType::REWARD_S_CLASS_BOX);
  // The same 5 is expected as the reward group of the SpecialSuppliesEvent box in the supply test,
  // so the two numbers must change together.
  EXPECT_EQ(box->reward_idx(), 5);
}

TEST_F(ShopEventTables, SevenDayMissionsMedalsAndAttendance) {
  std::map<int32_t, int32_t> missionsPerDay;
  int32_t medals = 0;
  SevenDayMission::ForEachEntity([&](SevenDayMission& r) {
    // A day not seen before starts at zero, so the map ends with one key for each day that has
    // missions.
    ++missionsPerDay[r.day_group()];
    medals += r.medal_count();
  });
  ASSERT_EQ(missionsPerDay.size(), 7u);
  // std::map keeps its keys sorted, so begin is the smallest day; this rejects a cycle numbered
  // from 0.
  EXPECT_EQ(missionsPerDay.begin()->first, 1);
  SevenDayMission* mission = SevenDayMission::FindEntity([](SevenDayMission& r) { return r.idx() == 711; });
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->m_type(), MissionType::M_GRADE_ITEM_EQUIP_COUNT);
  EXPECT_EQ(mission->m_value_2(), 2);

  // Medal tiers stand in ascending groups, the last within reach of all the missions' medals.
  std::vector<int32_t> tiers;
  SevenDayMedalReward::ForEachEntity([&](SevenDayMedalReward& r) {
    // A tier is added only when it differs from the row before, so several rewards of one tier
    // count once: 20, 20, 30 gives 20, 30. A tier that returns later is added again, and 20, 30,
    // 20 then fails the sort check.
    if (tiers.empty() || tiers.back() != r.medal_group()) tiers.push_back(r.medal_group());
  });
  ASSERT_GE(tiers.size(), 2u);
  EXPECT_TRUE(std::is_sorted(tiers.begin(), tiers.end()));
  // The sum over all missions is the most a player can collect: a last tier of 250 needs missions
  // worth at least 250 medals together.
  EXPECT_LE(tiers.back(), medals);

  // A seven-day attendance cycle, the first row of each day before the next day's.
  std::vector<int32_t> days;
  SevenDayAttendance::ForEachEntity([&](SevenDayAttendance& r) {
    // Works like the tiers above: a day split into two separate runs would appear twice and break
    // the comparison with 1 to 7.
    if (days.empty() || days.back() != r.day_group()) days.push_back(r.day_group());
  });
  EXPECT_EQ(days, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  auto lastDay = SevenDayAttendance::FindEntities([](SevenDayAttendance& r) { return r.day_group() == 7; });
  // Day 7 has two rows, which is why the list above records changes of day and not rows.
  EXPECT_EQ(lastDay.size(), 2u);
}

TEST_F(ShopEventTables, GrowthFundStepsAndStageMissionRewards) {
  int32_t level = 0;
  GrowthFund::ForEachEntity([&](GrowthFund& r) {
    EXPECT_EQ(r.m_type(), MissionType::M_PROFILE_LEVEL);
    // Unlike the cumulative days, equal neighbours are allowed here, so several steps may ask for
    // the same level.
    EXPECT_GE(r.m_count(), level);
    level = r.m_count();
  });
  GrowthFund* step = GrowthFund::FindEntity([](GrowthFund& r) { return r.idx() == 801; });
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->paid_reward_type(), RewardType::REWARD_GEM);

  StageMission::ForEachEntity([](StageMission& mission) {
    // The search goes from mission to rewards, so it finds a mission whose group is missing but
    // says nothing about a group that no mission uses.
    auto rewards = StageMissionReward::FindEntities(
        [&](StageMissionReward& r) { return r.reward_group() == mission.reward_group(); });
    EXPECT_FALSE(rewards.empty()) << "chapter " << mission.chapter();
  });
}

}  // namespace
