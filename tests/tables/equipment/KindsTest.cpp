// The equipment kinds under their three numberings, the currency each reward kind is paid in,
// and one row shape read through three column orders.
#include <gtest/gtest.h>

#include "tables/EquipmentKinds.h"
#include "tables/ItemAmulet.h"
#include "tables/ItemArmor.h"
#include "tables/ItemWeapon.h"
#include "tables/PaidCurrency.h"
#include "tests/tables/equipment/Sources.h"

namespace {

using namespace Ostrelvane::BGData;
using nlohmann::json;

// Checks three lookups: from a kind's item, reward or compose number to one shared entry, from a
// reward kind to the currency it is paid in, and from an item row to its five option slots. The
// first two tests load no table themselves. The third builds one JSON row, loads it into three
// tables whose schemas order the option columns differently, and expects the same values back from
// each.
TEST(EquipmentKinds, EachKindUnderItsItemRewardAndRecipeNumbers) {
  struct Case {
    // The two compose numbers follow the item number n as 2(n-1) and 2(n-1)+1, so item 3 has 4 and
    // 5. The reward numbers do not keep step: item 3 is 2003 and item 4 is 2002.
    int32_t item, reward, composeAll, compose;
  };
  // The numbers as the enumerations hold them: the kinds stand in three different orders.
  const Case cases[] = {{1, 2000, 0, 1}, {2, 2001, 2, 3}, {3, 2003, 4, 5},
                        {4, 2002, 6, 7}, {5, 2005, 8, 9}, {6, 2004, 10, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const EquipmentKind* kind = EquipmentKindOf(static_cast<ItemType>(c.item));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(static_cast<int32_t>(kind->reward), c.reward);
    EXPECT_EQ(static_cast<int32_t>(kind->composeAll), c.composeAll);
    EXPECT_EQ(static_cast<int32_t>(kind->compose), c.compose);
    // Compares addresses: the lookups must lead to the same entry, not to an equal copy.
    EXPECT_EQ(EquipmentKindOf(static_cast<RewardType>(c.reward)), kind);
    EXPECT_EQ(EquipmentKindOf(static_cast<ItemComposeCategory>(c.composeAll)), kind);
    EXPECT_EQ(EquipmentKindOf(static_cast<ItemComposeCategory>(c.compose)), kind);
    EXPECT_NE(TableDb::SchemaRegistry::Find(kind->table), nullptr);
  }
  // Numbers outside the kinds give null, so callers must be ready for it; 12 is one past the
  // highest compose number above.
  EXPECT_EQ(EquipmentKindOf(ItemType::None), nullptr);
  EXPECT_EQ(EquipmentKindOf(ItemType::End), nullptr);
  EXPECT_EQ(EquipmentKindOf(RewardType::REWARD_ITEM_RANDOM), nullptr);
  EXPECT_EQ(EquipmentKindOf(static_cast<ItemComposeCategory>(12)), nullptr);
  EXPECT_EQ(EquipmentKindOf(ItemType::Glove)->composeAllFloor, 340100);
  EXPECT_EQ(EquipmentKindOf(ItemType::Weapon)->composeAllFloor, 0);
}

TEST(PaidCurrency, RewardKindsThatTheRequestsPayAsCurrencies) {
  // Similar names are not treated alike: REWARD_GOLD_24H is paid as Gold, while REWARD_GOLD_1H
  // gives None.
  const std::pair<RewardType, CurrencyType> cases[] = {
      {RewardType::REWARD_GOLD, CurrencyType::Gold},
      {RewardType::REWARD_GOLD_24H, CurrencyType::Gold},
      {RewardType::REWARD_GOLD_1H, CurrencyType::None},
      {RewardType::REWARD_KEY_S, CurrencyType::SKey},
      {RewardType::REWARD_DNA, CurrencyType::Dna},
      {RewardType::REWARD_SCROLL_RANDOM, CurrencyType::ScrollRandom},
      {RewardType::REWARD_SCROLL_BOOTS, CurrencyType::ScrollBoots},
      {RewardType::REWARD_SCROLL_GLOVE, CurrencyType::ScrollGlove},
      {RewardType::REWARD_ELITE_WEAPON_MATERIAL, CurrencyType::None},
      {RewardType::REWARD_ITEM_RANDOM, CurrencyType::None},
      {RewardType::REWARD_WEAPON, CurrencyType::None},
      {RewardType::REWARD_NOTICE, CurrencyType::None},
      {RewardType::NONE, CurrencyType::None},
  };
  for (const auto& [reward, currency] : cases) {
    EXPECT_EQ(PaidCurrencyOf(reward), currency) << TableDb::EnumName(reward);
  }
}

// One row with every option slot distinct, as a source names its columns.
json DistinctSlots() {
  json row = {
      {"idx", 310105}, {"next_idx", 310106}, {"name", "item_armor_test_name"},   {"grade", "elite2"},
      {"aidx", 2001},  {"mix", true},        {"mix_item_category", "armor_all"}, {"mix_need_count", 1}};
  const char* grades[] = {"good", "rare", "elite", "epic", "legend"};
  // The slots differ in idx and grade, so a value read from the wrong slot shows. Slot 3, for
  // example, is Ability, 3003, open, elite; slot 4 is Skill, 3004, closed, epic. Slot 2 has idx 0,
  // which must come back as 0 too.
  for (int n = 1; n <= 5; ++n) {
    row["option_type_" + std::to_string(n)] = n % 2 == 0 ? "Skill" : "Ability";
    row["option_idx_" + std::to_string(n)] = n == 2 ? 0 : 3000 + n;
    row["option_open_" + std::to_string(n)] = n <= 3;
    row["option_grade_" + std::to_string(n)] = grades[n - 1];
  }
  return row;
}

template <typename Row>
void ExpectDistinctSlots(const Row& row) {
  SCOPED_TRACE(std::string(Row::TableName));
  const auto slots = ItemOptionSlots(row);
  const ItemGrade grades[] = {ItemGrade::good, ItemGrade::rare, ItemGrade::elite, ItemGrade::epic,
                              ItemGrade::legend};
  // Repeats the rules by which DistinctSlots fills the row; change both together.
  for (int n = 1; n <= 5; ++n) {
    const ItemOptionSlot& slot = slots[static_cast<size_t>(n - 1)];
    EXPECT_EQ(slot.type, n % 2 == 0 ? ItemOptionType::Skill : ItemOptionType::Ability) << n;
    EXPECT_EQ(slot.idx, n == 2 ? 0 : 3000 + n) << n;
    EXPECT_EQ(slot.open, n <= 3) << n;
    EXPECT_EQ(slot.grade, grades[n - 1]) << n;
    EXPECT_EQ(slot.idxColumn, "option_idx_" + std::to_string(n));
  }
  // No slot has the grade elite2, so mixing up the row's grade with a slot's would show.
  EXPECT_EQ(row.grade(), ItemGrade::elite2);
  EXPECT_EQ(row.mix_item_category(), ItemComposeCategory::armor_all);
  EXPECT_EQ(row.name(), "item_armor_test_name");
}

TEST(ItemRows, TheSameValuesReadAlikeWhateverTheDeclaredColumnOrder) {
  EquipmentTest::LoadUnchecked({{"ItemArmor", json::array({DistinctSlots()})},
                                {"ItemAmulet", json::array({DistinctSlots()})},
                                {"ItemWeapon", json::array({DistinctSlots()})}});
  ExpectDistinctSlots(*ItemArmor::GetEntity(0));
  ExpectDistinctSlots(*ItemAmulet::GetEntity(std::string_view("item_armor_test_name")));
  ExpectDistinctSlots(*ItemWeapon::GetEntity(0));

  // The three orders the tables declare their option columns in.
  auto names = [](const TableDb::TableSchema& schema, size_t from, size_t count) {
    // A space follows the last name too, hence the one that ends the expected texts.
    std::string joined;
    for (size_t c = from; c < from + count; ++c) joined += std::string(schema.columns[c].name) + " ";
    return joined;
  };
  EXPECT_EQ(names(ItemArmor::Schema(), 19, 5),
            "option_type_1 option_idx_1 option_type_2 option_idx_2 option_type_3 ");
  // Five pairs of type and idx fill columns 19 to 28, so the open flags start at 29.
  EXPECT_EQ(names(ItemArmor::Schema(), 29, 2), "option_open_1 option_open_2 ");
  EXPECT_EQ(names(ItemAmulet::Schema(), 19, 4), "option_type_1 option_idx_1 option_open_1 option_type_2 ");
  // Here the open flag joins each pair: five groups of three from 19 end at 33, and the grades
  // follow.
  EXPECT_EQ(names(ItemAmulet::Schema(), 34, 2), "option_grade_1 option_grade_2 ");
  EXPECT_EQ(names(ItemWeapon::Schema(), 20, 4), "option_grade_1 option_type_1 option_idx_1 option_open_1 ");
  // Slot 1 puts its grade first, slot 5 puts it last. Four slots of four columns from 20 end at
  // 35, so slot 5 starts at 36.
  EXPECT_EQ(names(ItemWeapon::Schema(), 36, 6),
            "option_type_5 option_idx_5 option_open_5 option_grade_5 costume_name skill_type ");
}

}  // namespace
