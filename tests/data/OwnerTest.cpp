// The owner of all data objects, the shop catalogue, the seven-day missions, and every object that
// reads time on one injected clock.
#include <gtest/gtest.h>

#include "data/Attendance.h"
#include "data/Character.h"
#include "data/Currency.h"
#include "data/DataManager.h"
#include "data/Dna.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/Profile.h"
#include "data/Revival.h"
#include "data/SevenDayMission.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "platform/engine/Log.h"
#include "tables/TableConstraints.h"
#include "tests/common/TempDir.h"
#include "tests/data/FakeClock.h"
#include "tests/data/Model.h"
#include "tests/tables/equipment/Sources.h"
#include "tools/packer/Packer.h"

namespace {

using namespace Ostrelvane;
using Data::DataManager;
using Data::Shop;
using DataTest::At;
using nlohmann::json;

TEST(data, OwnerBuildsEveryObject) {
  DataTest::LoadRealPack();
  // The capture starts after the pack is loaded, so only messages from building the owner are
  // judged.
  Engine::LogCapture log;
  DataManager owner;
  // Initialize returns its faults as texts; an empty list means that every object was built from
  // complete rows.
  EXPECT_TRUE(owner.Initialize().empty());
  for (const auto& line : log.Lines()) EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.message;
  const std::vector<std::string> order = {
      "Ability",         "Enemy",  "BattleReward", "Stage",         "GameMode",  "Shop",
      "LevelUpInfo",     "Debuff", "Skill",        "User",          "Currency",  "Item",
      "SevenDayMission", "Dna",    "DropItem",     "Vehicle",       "Wave",      "SaveData",
      "Character",       "Option", "Profile",      "ContentUnlock", "Sound",     "Tutorial",
      "Revival",         "Mail",   "Notice",       "Attendance",    "GrowthFund"};
  // The order is part of the contract, because later objects are built from earlier ones: Item
  // reads Ability and Skill, and Character reads Item, Skill and Dna.
  EXPECT_EQ(owner.BuildOrder(), order);
  EXPECT_TRUE(owner.Initialize().empty()) << "a second call builds nothing again";
  EXPECT_EQ(owner.BuildOrder().size(), order.size());
  // One object per kind for the owner's life, each built from its tables.
  EXPECT_EQ(&owner.item(), &owner.item());
  EXPECT_FALSE(owner.ability().abilities().empty());
  EXPECT_NE(owner.item().GetItemInfo(ItemType::Weapon, 300100), nullptr);
  EXPECT_FALSE(owner.skill().activeSkillInfos().empty());
  EXPECT_EQ(owner.character().GetHp(), 1000.0f);
  EXPECT_NE(owner.currency().GetCurrencyInfo(CurrencyType::Gold), nullptr);
  EXPECT_FALSE(owner.sevenDayMission().missionInfos().empty());
  EXPECT_NE(owner.shop().GetItemInfos(ShopCategoryType::Supply), nullptr);
  EXPECT_FALSE(owner.attendance().attendanceInfos().empty());
  EXPECT_FALSE(owner.growthFund().growthFundInfos().empty());
  EXPECT_NE(owner.tutorial().GetTutorialInfo(TutorialStartCondition::FirstGameStart), nullptr);
  EXPECT_NE(owner.revival().GetRevivalInfo(GameModeType::Stage), nullptr);
  EXPECT_GT(owner.profile().maxLevel(), 0);
  // The stage's limit is compared with the constant that LoadRealPack applied, so the constants
  // have to be set before the owner is built.
  EXPECT_EQ(owner.stage().maxChapter(), Table::Constraints::CHAPTER_MAX);
  Network::IDataManager::SetCurrent(&owner);
  EXPECT_EQ(&Network::IDataManager::Current()->dna(), &owner.dna());
  // SetCurrent was given the address of a local object. It is taken back here, before the owner is
  // destroyed, or Current would keep a dangling pointer for later tests.
  Network::IDataManager::SetCurrent(nullptr);
}

// The authored sources, rows as they stand, with the given tables replaced, loaded unchecked.
void LoadSourcesWith(const std::map<std::string, json>& replaced) {
  std::vector<Ostrelvane::Packer::Issue> issues;
  std::map<std::string, json> tables;
  for (const auto& source : Ostrelvane::Packer::ReadSources(TestCommon::AssetsDir() / "tables", issues)) {
    tables[source.table] = json::parse(source.text);
  }
  // The replacements go in after the authored tables, so they win. In the other order the authored
  // rows would overwrite them.
  for (const auto& [table, rows] : replaced) tables[table] = rows;
  EquipmentTest::LoadUnchecked(tables);
}

TEST(Owner, MissingRequiredRowsGiveClearErrorsNotACrash) {
  EquipmentTest::Sources sources;
  json currency = json::array();
  // Keeps every currency row but TotalGold, so that only the one required row is missing and the
  // other currencies still work.
  for (const json& row : sources.Rows("Currency")) {
    if (row["currency_type"] != "TotalGold") currency.push_back(row);
  }
  LoadSourcesWith({{"CharacterStat", json::array()},
                   {"Currency", currency},
                   {"Tutorial", json::array()},
                   {"ShopSupply", json::array()}});
  // LoadRealPack would put the complete pack back over the reduced tables, so only the constants
  // are applied here.
  DataTest::LoadRealPackConstantsOnly();
  DataManager owner;
  // One call collects the faults of all four reduced tables; building does not stop at the first.
  const std::vector<std::string> faults = owner.Initialize();
  std::string all;
  for (const auto& f : faults) all += f + "\n";
  // The faults are joined into one text and searched for fragments, so neither their order nor
  // their full wording matters. The whole text is printed when a fragment is missing.
  EXPECT_NE(all.find("CharacterStat has no row"), std::string::npos) << all;
  EXPECT_NE(all.find("no TotalGold row"), std::string::npos) << all;
  EXPECT_NE(all.find("no FirstGameStart row"), std::string::npos) << all;
  EXPECT_NE(all.find("no supply option"), std::string::npos) << all;
  // Every object still answers.
  EXPECT_EQ(owner.character().GetDamage(1), 0.0f);
  // Gold can still be set and read although the TotalGold row is gone.
  owner.currency().SetCurrency(CurrencyType::Gold, 500);
  EXPECT_EQ(owner.currency().GetCurrencyInfo(CurrencyType::Gold)->value, BigInteger(500));
  // With no row for it, the first-game tutorial counts as cleared.
  EXPECT_TRUE(owner.tutorial().FirstGameStart().clear);
  EXPECT_EQ(owner.shop().GetSupplyItemInfo(ShopSupplyCategoryType::Supplies), nullptr);
}

class ShopAndEvents : public ::testing::Test {
 protected:
  // The test above leaves reduced tables in the shared database, so each case here starts by
  // loading the complete pack.
  void SetUp() override { DataTest::LoadRealPack(); }
};

TEST_F(ShopAndEvents, ShopCategoriesSortedSupplyAndOdds) {
  Shop shop;
  shop.Initialize();
  EXPECT_EQ(shop.GetItemInfos(ShopCategoryType::Pass), nullptr) << "passes live in their own list";
  EXPECT_NE(shop.GetItemInfo(ShopCategoryType::NeedPackage, 405000), nullptr) << "filed under its type";
  EXPECT_EQ(shop.GetItemInfo(ShopCategoryType::Package, 405000), nullptr);
  const auto* supply = shop.GetItemInfos(ShopCategoryType::Supply);
  ASSERT_NE(supply, nullptr);
  // Options may share a sort value, so the order is checked as not falling instead of strictly
  // rising.
  for (size_t i = 1; i < supply->size(); ++i) EXPECT_LE((*supply)[i - 1]->sort, (*supply)[i]->sort);
  Shop::SupplyItemInfo* box = shop.GetSupplyItemInfo(ShopSupplyCategoryType::SuppliesElite);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->idx, 404011) << "the option of the smallest sort";
  ASSERT_NE(box->GetGachaInfo(ShopSupplyGachaType::Normal), nullptr);
  EXPECT_EQ(box->GetGachaInfo(ShopSupplyGachaType::Normal)->group, 2);
  EXPECT_EQ(shop.GetPassItemInfo(ShopPassType::GROWTH_PASS)->idx, 408001);
  // A periodic item has no reward list of its own here and says so with null, so callers must test
  // rewards before reading it.
  EXPECT_EQ(shop.GetItemInfo(ShopCategoryType::Periodic,
                             shop.GetItemInfos(ShopCategoryType::Periodic)->front()->idx)
                ->rewards,
            nullptr);

  // Odds refresh with every enter-game answer.
  shop.SetGachaRewardProbabilityInfos({{1, 7, RewardType::REWARD_GEM, 0, 10, 5000},
                                       {2, 9, RewardType::REWARD_GOLD, 0, 99, 10000},
                                       {3, 7, RewardType::REWARD_KEY, 0, 1, 5000}});
  // The second field of each entry is its group. Entries 1 and 3 belong to group 7 and keep the
  // order in which they were given, so the last one is 3.
  ASSERT_EQ(shop.GetGachaRewardProbabilityInfos(7)->size(), 2u);
  EXPECT_EQ(shop.GetGachaRewardProbabilityInfos(7)->back().idx, 3);
  shop.SetGachaRewardProbabilityInfos({{4, 7, RewardType::REWARD_GEM, 0, 10, 10000}});
  // The second call replaces everything from the first: group 7 shrinks from two entries to one,
  // and group 9, which it does not name, answers null instead of an empty list.
  EXPECT_EQ(shop.GetGachaRewardProbabilityInfos(7)->size(), 1u);
  EXPECT_EQ(shop.GetGachaRewardProbabilityInfos(9), nullptr);

  // A purchase's guarantee counters reach every option of the same box.
  shop.SetRemainConfirmCounts(ShopSupplyCategoryType::SuppliesElite, 3, 2, 1);
  for (const auto& entry : *supply) {
    // The list holds base-class pointers. The cast relies on the Supply category containing only
    // SupplyItemInfo objects.
    const auto& option = static_cast<const Shop::SupplyItemInfo&>(*entry);
    if (option.supplyCategory == ShopSupplyCategoryType::SuppliesElite) {
      // The three counts passed in differ, 3, 2 and 1, so counters stored in the wrong order would
      // show.
      EXPECT_EQ(option.remainConfirmCount01, 3);
      EXPECT_EQ(option.remainConfirmCount03, 1);
    } else {
      EXPECT_NE(option.remainConfirmCount01, 3) << option.idx;
    }
  }
  EXPECT_EQ(Shop::CostTypeToCurrencyType(ShopCostType::SKey), CurrencyType::SKey);
  // Ads and cash are not paid from a stored currency, so they map to None.
  EXPECT_EQ(Shop::CostTypeToCurrencyType(ShopCostType::Ad), CurrencyType::None);
  EXPECT_EQ(Shop::CostTypeToCurrencyType(ShopCostType::Cash), CurrencyType::None);
}

TEST_F(ShopAndEvents, SharedRewardGroupsAndAnOptionWithoutDrawGroup) {
  EquipmentTest::Sources sources;
  json& gems = sources.Rows("ShopGem");
  // The second gem item now names the first one's reward. gems is a reference into the sources;
  // edits to a copy would never reach the pack.
  gems[1]["reward"] = gems[0]["reward"];
  sources.Rows("ShopSupply")[0]["reward_group"] = 0;
  // The shop reads its tables in Initialize, so the changed sources have to be packed first.
  const auto outcome = sources.Pack();
  // Reports each issue and goes on, so one run shows all of them.
  for (const auto& issue : outcome.issues) ADD_FAILURE() << issue.ToString();
  Shop shop;
  shop.Initialize();
  const auto& gemList = *shop.GetItemInfos(ShopCategoryType::Gem);
  ASSERT_NE(gemList[0]->rewards, nullptr);
  // Compares the pointers and not the contents: both items must refer to the very same list.
  EXPECT_EQ(gemList[0]->rewards, gemList[1]->rewards) << "one list, shared";
  const auto* noDraw = static_cast<const Shop::SupplyItemInfo*>(
      shop.GetItemInfo(ShopCategoryType::Supply, sources.Rows("ShopSupply")[0]["idx"].get<int32_t>()));
  ASSERT_NE(noDraw, nullptr);
  EXPECT_EQ(noDraw->GetGachaInfo(ShopSupplyGachaType::Normal), nullptr);
}

TEST_F(ShopAndEvents, SevenDayMissionProgress) {
  DataManager owner;
  ASSERT_TRUE(owner.Initialize().empty());
  // The missions store little progress themselves. They read it from the owner's stage, currency,
  // dna and item objects, so the test changes those and asks again.
  Data::SevenDayMission& missions = owner.sevenDayMission();
  // "Clear 1 chapter" (mission 702): the reached chapter is one past the chapters won.
  Data::SevenDayMission::SevenDayMissionInfo* clearOne = missions.GetMissionInfo(702);
  ASSERT_NE(clearOne, nullptr);
  // A best chapter of 1 means that chapter 1 is reached and 1 - 1 = 0 are won. At 2 one chapter is
  // won, which meets the goal of 1.
  owner.stage().SetBestChapter(1);
  EXPECT_FALSE(missions.IsComplete(*clearOne)) << "a new account has won nothing";
  owner.stage().SetBestChapter(2);
  EXPECT_TRUE(missions.IsComplete(*clearOne));

  struct Case {
    const char* what;
    BigInteger totalGold;
    int32_t expected;
  };
  // The mission count is an int32_t while the gold is a big integer. 2^31 is 2147483648, one above
  // the largest count, and a plain cast could turn it negative. The shift is done in int64_t
  // because 2^31 does not fit an int.
  const Case totals[] = {
      {"plain", 20000, 20000},
      {"just above 2^31 is clamped, not wrapped", BigInteger(int64_t{1} << 31), 2147483647},
      {"far above", BigInteger("99999999999999999999"), 2147483647}};
  for (const Case& c : totals) {
    SCOPED_TRACE(c.what);
    owner.currency().SetCurrency(CurrencyType::TotalGold, c.totalGold);
    // GetMissionInfo has two forms: a mission number returns the mission's record, while a
    // MissionType returns the current count.
    EXPECT_EQ(missions.GetMissionInfo(MissionType::M_COLLECT_GOLD), c.expected);
  }

  // Bought, bought, not bought, bought: two.
  const auto& samples = owner.dna().dicItemInfos(DnaType::Sample);
  // Nodes 0, 1 and 3 are marked directly, leaving a gap at 2. The count stops at that gap, so the
  // result is 2 although three nodes are bought.
  samples[0]->LevelUp(true), samples[1]->LevelUp(true), samples[3]->LevelUp(true);
  EXPECT_EQ(missions.GetMissionInfo(MissionType::M_DNA_UPGRADE_COUNT), 2);

  owner.item().SetOwnedItem(ItemType::Weapon, "w", 300106, 7, false, true);  // epic
  owner.item().SetOwnedItem(ItemType::Armor, "a", 310101, 3, false, true);   // good
  // Only the epic weapon counts for grade 6; the good armour falls short.
  EXPECT_EQ(missions.GetMissionInfo(MissionType::M_GRADE_ITEM_EQUIP_COUNT, 6), 1);
  // The second argument is an inclusive minimum level: the weapon at 7 and the armour at exactly 3
  // both count.
  EXPECT_EQ(missions.GetMissionInfo(MissionType::M_ITEM_LEVEL_COUNT, 3), 2);
  EXPECT_EQ(missions.GetMissionInfo(MissionType::M_ITEM_LEVEL_COUNT), 0) << "only the counting form counts";
  EXPECT_EQ(missions.GetMissionInfo(MissionType::M_WEAPON_LEVEL_EQUIP_COUNT), 7);
  owner.shop().SetTotalGachaCount(5);
  EXPECT_TRUE(missions.IsComplete(*missions.GetMissionInfo(712)));

  // Medals: tiers open as the taken missions' medals add up.
  EXPECT_EQ(missions.MedalCount(), 0);
  const auto& tiers = missions.medalRewardInfos();
  ASSERT_FALSE(tiers.empty());
  EXPECT_EQ(missions.TierState(tiers.front()), Data::RewardState::None);
  // Sets the taken state directly, without completing the missions first. The three together bring
  // 30 medals, which moves the first tier from None to BeRewarded.
  missions.GetMissionInfo(701)->SetRewardState(Data::RewardState::Take);
  missions.GetMissionInfo(702)->SetRewardState(Data::RewardState::Take);
  missions.GetMissionInfo(703)->SetRewardState(Data::RewardState::Take);
  EXPECT_EQ(missions.MedalCount(), 30);
  EXPECT_EQ(missions.TierState(tiers.front()), Data::RewardState::BeRewarded);
  EXPECT_EQ(tiers.front().rewards.size(), 2u);
  EXPECT_TRUE(tiers.front().isBox);
  EXPECT_FALSE(tiers.back().isBox) << "a weapon tier shows the weapon";
  EXPECT_EQ(tiers.back().rewards.front().icon, owner.item().GetItemInfo(ItemType::Weapon, 300102)->icon);
}

TEST_F(ShopAndEvents, EveryTimeReaderFollowsTheInjectedClockAcrossAResetAndAMonthEnd) {
  // Declared before the owner, so it is destroyed after it; the owner goes on reading the clock
  // through the pointer it was given.
  DataTest::FakeClock clock;
  // Set moves the game time only, while Advance moves game time and real time together. After this
  // start the test only advances, so the two stay in step.
  clock.Set(At(2026, 1, 31, 0, 50));
  DataManager owner(&clock);
  ASSERT_TRUE(owner.Initialize().empty());
  owner.attendance().SetAttendTime(clock.GameTime());
  owner.sevenDayMission().SetMissionStartDate(At(2026, 1, 25, 12));
  EXPECT_TRUE(owner.mail().TryLoad());
  EXPECT_TRUE(owner.notice().TryLoad());
  // The claim was made at 00:50, in the same attendance day, which ends at 01:00.
  EXPECT_FALSE(owner.attendance().CanAttend(clock.GameTime()));
  // From noon on January 25th to 00:50 on the 31st is less than six full days, so the result 6
  // shows that calendar dates are counted and not spans of 24 hours.
  EXPECT_EQ(owner.sevenDayMission().DaysSinceStart(clock.GameTime()), 6);
  EXPECT_TRUE(owner.sevenDayMission().IsRunning(clock.GameTime()));

  clock.Advance(10 * 60);  // 01:00 on the last day of the month: the daily reset
  EXPECT_TRUE(owner.attendance().CanAttend(clock.GameTime()));
  EXPECT_TRUE(owner.mail().TryLoad()) << "600 s since the first fetch";
  clock.Advance(60);
  // The successful fetch 60 s earlier restarted the waiting time, and 60 s is below the 300 s it
  // needs.
  EXPECT_FALSE(owner.mail().TryLoad());
  owner.attendance().SetAttendTime(clock.GameTime());
  EXPECT_FALSE(owner.attendance().CanAttend(clock.GameTime())) << "a claim at 01:00 waits a day";

  // The clock stands at 01:01:00 after the extra minute. A whole day less 61 s leads to 00:59:59,
  // one second before the reset, so the next second tests the exact boundary.
  clock.Advance(24 * 3600 - 61);  // 00:59:59 on the first of February
  EXPECT_EQ(clock.GameTime(), At(2026, 2, 1, 0, 59, 59));
  EXPECT_FALSE(owner.attendance().CanAttend(clock.GameTime()));
  EXPECT_EQ(owner.sevenDayMission().DaysSinceStart(clock.GameTime()), 7);
  EXPECT_TRUE(owner.mail().TryLoad()) << "far more than 300 s since the last fetch";
  EXPECT_TRUE(owner.notice().TryLoad());
  clock.Advance(1);
  EXPECT_TRUE(owner.attendance().CanAttend(clock.GameTime()));
  clock.Advance(36 * 3600);  // February 2nd, 13:00: 8 days after the start
  EXPECT_FALSE(owner.sevenDayMission().IsRunning(clock.GameTime()));
}

}  // namespace
