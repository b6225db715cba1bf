// Every definition object builds from the sample pack without an error, and answers what the
// battle, the screens and the network client ask of it.
#include <gtest/gtest.h>

#include <limits>

#include "data/Reward.h"
#include "platform/engine/Log.h"
#include "tables/Abilities.h"
#include "tables/GMChallenge.h"
#include "tables/SkillActive.h"
#include "tables/StageNeedExp.h"
#include "tables/TableConstraints.h"
#include "tests/data/Model.h"

namespace {

using namespace Ostrelvane;
using Data::Item;
using Data::Reward;
using DataTest::Model;

// Loads the pack before each test body, since a Model builds its definitions from the tables as it
// is constructed.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override { DataTest::LoadRealPack(); }
};

TEST_F(Catalogue, EveryObjectBuildsFromThePackWithoutAnError) {
  // Must exist before the Model, or the lines logged while it builds would be missed.
  Engine::LogCapture log;
  Model m;
  for (const auto& line : log.Lines()) {
    EXPECT_LT(line.level, Engine::LogLevel::Warning) << line.category << ": " << line.message;
  }
  // Comparing with the table's own row count catches a row that was dropped while building, and
  // keeps the test valid when the pack grows.
  EXPECT_EQ(static_cast<int32_t>(m.ability.abilities().size()), BGData::Abilities::CountEntities());
  EXPECT_EQ(static_cast<int32_t>(m.skill.activeSkillInfos().size()), BGData::SkillActive::CountEntities());
  EXPECT_EQ(static_cast<int32_t>(m.levelUpInfo.needExpInfos().size()), BGData::StageNeedExp::CountEntities());
  for (ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Amulet, ItemType::Belt, ItemType::Glove,
                        ItemType::Boots}) {
    ASSERT_NE(m.item.GetItemInfos(type), nullptr) << TableDb::EnumName(type);
    for (const Item::ItemInfo& info : *m.item.GetItemInfos(type))
      EXPECT_NE(info.ability.type, AbilityType::NONE);
  }
  EXPECT_FALSE(m.vehicle.vehicleInfos().empty());
  EXPECT_FALSE(m.debuff.debuffInfo().empty());
  EXPECT_NE(m.dropItem.GetDropItemInfo(RewardType::REWARD_GOLD), nullptr);
  EXPECT_NE(m.currency.GetCurrencyInfo(CurrencyType::TotalGold), nullptr);
}

TEST_F(Catalogue, SkillLevelsAndPresentations) {
  Model m;
  const int32_t max = Table::Constraints::SKILL_MAX_LEVEL;
  const SkillType ball = SkillType::SKILL_WEAPON_ENERGY_BALL;
  // One level past the maximum is included on purpose: it holds the form that GetSkillInfo returns
  // when its flag is true. Level 0 and max + 2 are the first ones outside.
  for (int32_t level = 1; level <= max + 1; ++level) {
    const Data::Skill::ActiveSkillInfo* info = m.skill.GetActiveSkillInfo(ball, level);
    ASSERT_NE(info, nullptr) << level;
    EXPECT_EQ(info->level, level);
    EXPECT_EQ(info->idx, 0);
    EXPECT_EQ(info->nextIdx, 0);
  }
  EXPECT_EQ(m.skill.GetActiveSkillInfo(ball, max + 2), nullptr);
  EXPECT_EQ(m.skill.GetActiveSkillInfo(ball, 0), nullptr);
  // Compares addresses: the wrapper points at the same object as the list and holds no copy of its
  // own.
  EXPECT_EQ(m.skill.GetSkillInfo(ball, true)->skillInfo, m.skill.GetActiveSkillInfo(ball, max + 1));
  EXPECT_EQ(m.skill.GetSkillInfo(ball, false)->skillInfo, m.skill.GetActiveSkillInfo(ball, 1));
  EXPECT_NE(m.skill.GetSpecialSKillInfo(SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR), nullptr);

  for (const Data::Skill::ActiveSkillInfo& info : m.skill.activeSkillInfos()) {
    // A hit effect is either absent or a real name; an empty string would pass the presence test
    // and then name nothing.
    if (info.hitEffect) {
      EXPECT_FALSE(info.hitEffect->empty());
    }
    if (info.debuffInfos) {
      // The list holds pointers found by lookup, so a null here means that a skill names a debuff
      // which does not exist.
      for (const auto* debuff : *info.debuffInfos) EXPECT_NE(debuff, nullptr);
    }
  }
  for (const Data::Skill::PassiveSkillInfo& passive : m.skill.passiveSkillInfos()) {
    EXPECT_NE(passive.ability, nullptr) << passive.idx;
    // Looks up in the other direction: each skill used in a combination must lead to a passive
    // that has combinations, though not necessarily to this one.
    for (SkillType combo : passive.combineSkills) {
      EXPECT_EQ(m.skill.GetPassiveSkillInfoByCombo(combo)->combineSkills.empty(), false);
    }
  }
}

TEST_F(Catalogue, BattleLevelThresholds) {
  Model m;
  // Reads the expected number straight from the row, so a rebalanced table does not break the
  // test.
  const BGData::StageNeedExp* second =
      BGData::StageNeedExp::FindEntity([](BGData::StageNeedExp& r) { return r.level() == 2; });
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m.levelUpInfo.GetNeedExp(2), second->need_exp());
  // Past the table the answer is the largest int32, not 0 or an error, so a caller comparing
  // experience with it does not level up by accident.
  EXPECT_EQ(m.levelUpInfo.GetNeedExp(100000), std::numeric_limits<int32_t>::max()) << "past the last level";
}

TEST_F(Catalogue, WaveGroupsForEveryChapterOfEveryMode) {
  Model m;
  for (int32_t chapter = 1; chapter <= Table::Constraints::CHAPTER_MAX; ++chapter) {
    const auto* waves = m.wave.GetWaveInfos(GameModeType::Stage, chapter);
    ASSERT_NE(waves, nullptr) << "stage chapter " << chapter;
    EXPECT_FALSE(waves->empty());
    for (const auto& w : *waves) EXPECT_EQ(w.waveGroup, chapter);
  }
  // Challenge chapters are taken from their own table instead of a counted range, so each row is
  // checked whatever its number is.
  BGData::GMChallenge::ForEachEntity([&](BGData::GMChallenge& row) {
    EXPECT_NE(m.wave.GetWaveInfos(GameModeType::Challenge, row.chapter()), nullptr)
        << "challenge " << row.chapter();
  });
  EXPECT_NE(m.wave.GetWaveInfos(GameModeType::GoldMine, 1), nullptr);
  // This mode has no wave groups, which fits the count of three below: Stage, Challenge and
  // GoldMine.
  EXPECT_EQ(m.wave.GetWaveInfos(GameModeType::RegularChallenge, 1), nullptr);
  EXPECT_EQ(m.wave.GetWaveInfos(GameModeType::Stage, 9999), nullptr);
  EXPECT_EQ(m.wave.waveInfo().size(), 3u);
  const auto& first = m.wave.GetWaveInfos(GameModeType::Stage, 1)->front();
  // The single lookup returns the element inside the list, so the address must match and the
  // pointer lives only as long as that list.
  EXPECT_EQ(m.wave.GetWaveInfo(GameModeType::Stage, 1, first.wave), &first);
}

TEST_F(Catalogue, WalletTotalsNeverFall) {
  Model m;
  auto value = [&](CurrencyType t) { return m.currency.GetCurrencyInfo(t)->value; };
  // The total keeps the highest amount held and does not add up: with 300 in place, setting Gold
  // to 500 gives 500 and not 800, and dropping Gold to 200 leaves it at 500.
  m.currency.SetCurrency(CurrencyType::TotalGold, 300);
  m.currency.SetCurrency(CurrencyType::Gold, 500);
  EXPECT_EQ(value(CurrencyType::TotalGold), BigInteger(500));
  m.currency.SetCurrency(CurrencyType::Gold, 200);
  EXPECT_EQ(value(CurrencyType::Gold), BigInteger(200));
  EXPECT_EQ(value(CurrencyType::TotalGold), BigInteger(500));
  // These 29 digits are more than 64 bits can hold, so a conversion to a built-in integer on the
  // way would change the value.
  const BigInteger huge("98765432109876543210987654321");
  m.currency.SetCurrency(CurrencyType::Gem, huge);
  EXPECT_EQ(value(CurrencyType::TotalGem), huge);
  m.currency.SetCurrency(CurrencyType::Energy, 5);
  EXPECT_EQ(value(CurrencyType::TotalGem), huge);
  EXPECT_EQ(Data::Currency::GetMaterialTypes().size(), 18u);
  // Compares pointers: the timed gold reward leads to the Gold entry itself, not to an entry of
  // its own.
  EXPECT_EQ(m.currency.GetCurrencyInfo(RewardType::REWARD_GOLD_24H),
            m.currency.GetCurrencyInfo(CurrencyType::Gold));
  EXPECT_EQ(m.currency.GetCurrencyInfo(RewardType::REWARD_WEAPON), nullptr);
}

TEST(RewardConversions, BothWays) {
  struct Case {
    RewardType reward;
    CurrencyType currency;
  };
  // Several rewards may lead to one currency, and rewards that are not kept in the wallet, such as
  // gear, vehicles and plain experience, give None.
  const Case forward[] = {
      {RewardType::REWARD_GOLD, CurrencyType::Gold},
      {RewardType::REWARD_REVIVAL_COIN, CurrencyType::RevivalCoin},
      {RewardType::REWARD_GOLD_1H, CurrencyType::Gold},  // grants gold like the longer ones
      {RewardType::REWARD_GOLD_24H, CurrencyType::Gold},
      {RewardType::REWARD_EXP_GREEN_SMALL, CurrencyType::ExpGreenSmall},  // potions grant their own
      {RewardType::REWARD_EXP_YELLOW, CurrencyType::ExpYellow},
      {RewardType::REWARD_DNA, CurrencyType::Dna},
      {RewardType::REWARD_ITEM_RANDOM, CurrencyType::ItemRandom},
      {RewardType::REWARD_SCROLL_GLOVE, CurrencyType::ScrollGlove},
      {RewardType::REWARD_LEGEND_BOOTS_MATERIAL, CurrencyType::LegendBootsMaterial},
      {RewardType::REWARD_EXP, CurrencyType::None},
      {RewardType::REWARD_WEAPON, CurrencyType::None},
      {RewardType::REWARD_VEHICLE, CurrencyType::None},
  };
  for (const Case& c : forward)
    EXPECT_EQ(Reward::RewardTypeToCurrencyType(c.reward), c.currency) << TableDb::EnumName(c.reward);
  // The way back is no full inverse. Gold returns REWARD_GOLD, so REWARD_GOLD_24H does not survive
  // a round trip, and Dna gives NONE although REWARD_DNA leads to it.
  const Case backward[] = {
      {RewardType::REWARD_GOLD, CurrencyType::Gold},
      {RewardType::REWARD_KEY_S, CurrencyType::SKey},
      {RewardType::REWARD_SCROLL_GLOVE, CurrencyType::ScrollGlove},
      {RewardType::REWARD_ELITE_WEAPON_MATERIAL, CurrencyType::EliteWeaponMaterial},
      {RewardType::REWARD_ITEM_RANDOM, CurrencyType::ItemRandom},
      {RewardType::NONE, CurrencyType::Dna},
      {RewardType::NONE, CurrencyType::ExpBlue},
      {RewardType::NONE, CurrencyType::TotalGold},
  };
  for (const Case& c : backward)
    EXPECT_EQ(Reward::CurrencyTypeToRewardType(c.currency), c.reward) << TableDb::EnumName(c.currency);
  // Made from type and amount alone, without a table row, so the index stays 0 and the icon is
  // empty.
  const Reward gem(RewardType::REWARD_GEM, BigInteger(100));
  EXPECT_EQ(gem.idx, 0);
  EXPECT_FALSE(gem.isBox);
  EXPECT_TRUE(gem.icon.empty());
}

TEST(ItemMappings, FollowTheNamesNotThePositions) {
  EXPECT_EQ(Item::GetItemTypeToRewardType(ItemType::Belt), RewardType::REWARD_BELT);
  EXPECT_EQ(Item::GetRewardTypeToItemType(RewardType::REWARD_AMULET), ItemType::Amulet);
  EXPECT_EQ(Item::GetRewardTypeToItemType(RewardType::REWARD_GOLD), ItemType::None);
  // The steps within a grade share its material, so epic2 asks for the plain epic one; a rare item
  // has none.
  EXPECT_EQ(Item::GetMaterialType(ItemType::Amulet, ItemGrade::epic2), CurrencyType::EpicAmuletMaterial);
  EXPECT_EQ(Item::GetMaterialType(ItemType::Boots, ItemGrade::legend4), CurrencyType::LegendBootsMaterial);
  EXPECT_EQ(Item::GetMaterialType(ItemType::Weapon, ItemGrade::rare), CurrencyType::None);
  EXPECT_EQ(Item::GetMaterialTypeToItemType(CurrencyType::EpicGloveMaterial), ItemType::Glove);
  EXPECT_EQ(Item::GetMaterialGrade(CurrencyType::LegendWeaponMaterial),
            static_cast<int32_t>(ItemGrade::legend));
  EXPECT_EQ(Item::GetMaterialGrade(CurrencyType::Gold), -1);
  // A stepped grade splits into its base and its step: legend3 refunds to legend with a count of
  // 3. A grade without steps counts 0, and one with no refund answers -1, which must not be used
  // as a grade.
  EXPECT_EQ(Item::GetRefundGrade(ItemGrade::legend3), static_cast<int32_t>(ItemGrade::legend));
  EXPECT_EQ(Item::GetGradeCount(ItemGrade::legend3), 3);
  EXPECT_EQ(Item::GetRefundGrade(ItemGrade::good), -1);
  EXPECT_EQ(Item::GetGradeCount(ItemGrade::epic), 0);
  // The count slot exists for stepped grades only; the base grade gives an empty name.
  EXPECT_EQ(Item::GetGradeCountSlot(ItemGrade::elite2), "slot_elite_grade_count");
  EXPECT_EQ(Item::GetGradeCountSlot(ItemGrade::elite), "");
  EXPECT_EQ(Item::GetItemSlot(ItemGrade::epic3), "slot_epic_1");
  EXPECT_EQ(Item::GetItemSlot(ItemGrade::epic), "slot_epic");
  EXPECT_EQ(Item::GetColor(ItemGrade::legend2), "#ff0000");
  EXPECT_EQ(Item::GetOptionIcon(ItemGrade::elite, false), "Rank_off_3");
  EXPECT_EQ(Item::GetOptionIcon(ItemGrade::elite1, true), "");
  // Belt has number 5 and Glove number 4, so each type needs its own entry here.
  EXPECT_EQ(Item::GetItemTypeIcon(ItemType::Belt), "equip_category_5");
  EXPECT_EQ(Item::GetItemTypeIcon(ItemType::Glove), "equip_category_4");
  EXPECT_TRUE(Item::IsAllComposeType(ItemComposeCategory::boots_all));
  EXPECT_FALSE(Item::IsAllComposeType(ItemComposeCategory::boots));
  EXPECT_EQ(Item::GetComposeCategoryToItemType(ItemComposeCategory::glove), ItemType::Glove);
  // The catch-all categories have no single item type behind them and answer None, so callers test
  // IsAllComposeType first.
  EXPECT_EQ(Item::GetComposeCategoryToItemType(ItemComposeCategory::glove_all), ItemType::None);
  // This one is a text tag for use inside a label, not a sprite name like the other icons.
  EXPECT_EQ(Item::GetComposeAllIcon(ItemComposeCategory::amulet_all), "<sprite=0>");
}

}  // namespace
