// The owned pieces over the sample catalogue: level-up and level-down costs, compose rules, the
// size limit and the option texts in two languages.
#include <gtest/gtest.h>

#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "data/Texts.h"
#include "tests/data/Model.h"
#include "tests/tables/equipment/Sources.h"

namespace {

using namespace Ostrelvane;
using DataTest::Model;

class Inventory : public ::testing::Test {
 protected:
  void SetUp() override { DataTest::LoadRealPack(); }
};

// Weapon group 1: level 2 costs 100 gold and 1 weapon scroll, 3 costs 200 and 1, 4 costs 300
// and 1, 5 costs 400 and 1. Weapon 300100 (normal) has maximum level 10.
TEST_F(Inventory, LevelUpNeedsTheNextStepsGoldAndMaterial) {
  struct Case {
    const char* what;
    int32_t level, gold, scrolls;
    bool expected;
  };
  const Case cases[] = {
      {"exact amounts suffice", 1, 100, 1, true},
      {"one gold short", 1, 99, 1, false},
      {"no scroll", 1, 100, 0, false},
      {"the step to level 5", 4, 400, 1, true},
      {"at the maximum level", 10, 1'000'000, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model m;
    m.item.SetOwnedItem(ItemType::Weapon, "w", 300100, c.level, false, false);
    m.currency.SetCurrency(CurrencyType::Gold, c.gold);
    m.currency.SetCurrency(CurrencyType::ScrollWeapon, c.scrolls);
    EXPECT_EQ(m.item.EnableLevelUp("w", m.currency), c.expected);
  }
  Model m;
  EXPECT_FALSE(m.item.EnableLevelUp("nobody", m.currency));
}

TEST_F(Inventory, LevelDownRefundsEveryStepSinceLevelOne) {
  Model m;
  BigInteger gold = 7;
  int32_t scrolls = 7;
  m.item.GetLevelDownRefundItems(ItemType::Weapon, 5, 300100, gold, scrolls);
  EXPECT_EQ(gold, BigInteger(100 + 200 + 300 + 400));
  EXPECT_EQ(scrolls, 4);
  m.item.GetLevelDownRefundItems(ItemType::Weapon, 1, 300100, gold, scrolls);
  EXPECT_EQ(gold, BigInteger::Zero);
  EXPECT_EQ(scrolls, 0);
  m.item.GetLevelDownRefundItems(ItemType::Glove, 5, 12345, gold, scrolls);  // no such definition
  EXPECT_EQ(gold, BigInteger::Zero);
}

// Weapon 300100 (normal) composes from two more normal weapons of any kind (weapon_all).
TEST_F(Inventory, ComposeCountsUnwornMaterialsOfTheSameKindAndGrade) {
  Model m;
  Data::Item& item = m.item;
  EXPECT_FALSE(item.EnableCompose());
  item.SetOwnedItem(ItemType::Weapon, "a", 300100, 1, false, false);
  item.SetOwnedItem(ItemType::Weapon, "b", 300200, 1, false, false);     // another normal weapon
  item.SetOwnedItem(ItemType::Armor, "armor", 310100, 1, false, false);  // another kind
  item.SetOwnedItem(ItemType::Weapon, "good", 300101, 1, false, false);  // another grade
  EXPECT_FALSE(item.EnableCompose()) << "a and b have one material each";
  item.SetOwnedItem(ItemType::Weapon, "c", 300100, 1, false, false);
  EXPECT_TRUE(item.EnableCompose());

  // The piece being composed is never its own material.
  EXPECT_TRUE(item.EnableCompose(ItemType::Weapon, ItemGrade::normal, 0, 2, "a", true));
  EXPECT_FALSE(item.EnableCompose(ItemType::Weapon, ItemGrade::normal, 0, 3, "a", true));
  // A particular recipe counts that idx only.
  EXPECT_TRUE(item.EnableCompose(ItemType::Weapon, ItemGrade::normal, 300100, 1, "a", false));
  EXPECT_FALSE(item.EnableCompose(ItemType::Weapon, ItemGrade::normal, 300100, 2, "a", false));
  EXPECT_FALSE(item.EnableCompose(ItemType::Weapon, ItemGrade::normal, 0, 0, "a", true));

  // A worn piece is no material: composing must not consume what the player wears.
  item.GetOwnedItem("b")->SetEquip(true);
  EXPECT_FALSE(item.EnableCompose(ItemType::Weapon, ItemGrade::normal, 0, 2, "a", true));
  item.RemoveOwnedItem("c");
  EXPECT_FALSE(item.EnableCompose()) << "a's only other normal weapon is worn";
  EXPECT_EQ(item.GetEquipItem(ItemType::Weapon)->identifier, "b");
  item.RemoveOwnedItem("b");
  EXPECT_EQ(item.GetEquipItem(ItemType::Weapon), nullptr);
}

TEST_F(Inventory, RecordsFollowTheResponses) {
  Model m;
  Data::Item& item = m.item;
  item.SetOwnedItem(ItemType::Armor, "x", 310100, 3, true, true);
  item.SetOwnedItem(ItemType::Armor, "x", 310101, 5, false, false);  // a known piece: the row replaces it
  const Data::Item::OwnedItem* x = item.GetOwnedItem("x");
  EXPECT_EQ(x->idx, 310101);
  EXPECT_EQ(x->level, 5);
  EXPECT_FALSE(x->equiped);
  EXPECT_FALSE(x->isSpecial);
  EXPECT_EQ(item.ownedItems().size(), 1u);
  EXPECT_TRUE(item.HasOwnedItem(ItemType::Armor));
  EXPECT_FALSE(item.HasOwnedItem(ItemType::Boots));
}

TEST_F(Inventory, TooManyIsMoreThan289OfOneKind) {
  Model m;
  for (int32_t i = 0; i < 289; ++i)
    m.item.SetOwnedItem(ItemType::Weapon, fmt::format("w{}", i), 300100, 1, false, false);
  for (int32_t i = 0; i < 289; ++i)
    m.item.SetOwnedItem(ItemType::Boots, fmt::format("b{}", i), 350100, 1, false, false);
  EXPECT_FALSE(m.item.IsTooManyOwnedItem());
  m.item.SetOwnedItem(ItemType::Weapon, "one more", 300100, 1, false, false);
  EXPECT_TRUE(m.item.IsTooManyOwnedItem());
}

class OptionTexts : public Inventory {
 protected:
  void SetUp() override {
    Inventory::SetUp();
    Localization::Reset();
    IOProcessManager::Reset();
    Localization::Initialize();
    Data::Texts::SetLookup(&Localization::Get);
  }
  void TearDown() override {
    Data::Texts::SetLookup(nullptr);
    Localization::Reset();
    IOProcessManager::Reset();
  }
};

TEST_F(OptionTexts, ColourMarkupInTwoLanguages) {
  Model m;
  // Weapon 300101 (good): good slot CHA_ATTACK_UP 3 open, rare slot SKILL_COOLTIME_REDUCE 3 closed,
  // elite slot equipment skill 61 closed.
  const Data::Item::ItemInfo* weapon = m.item.GetItemInfo(ItemType::Weapon, 300101);
  ASSERT_NE(weapon, nullptr);
  struct Case {
    const char* language;
    ItemGrade grade;
    const char* expected;
  };
  const Case cases[] = {
      {"en", ItemGrade::good, "Attack bonus <color=green>+3%</color>"},
      {"en", ItemGrade::rare, "<color=grey>Skill cooldown reduction +3%</color>"},
      {"en", ItemGrade::elite, "<color=grey>Weapon damage +10%</color>"},
      {"en", ItemGrade::legend4, ""},
      {"ko", ItemGrade::good, "공격력 증가 <color=green>+3%</color>"},
      {"ko", ItemGrade::rare, "<color=grey>스킬 재사용 대기시간 감소 +3%</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::string(TableDb::EnumName(c.grade)));
    Localization::SetLanguage(c.language);
    EXPECT_EQ(weapon->GetOptionDesc(c.grade), c.expected);
  }
  Localization::SetLanguage("en");
  EXPECT_EQ(Data::Item::GetGradeName(ItemGrade::elite2), "Elite");
  // The open elite skill of 300103 shows its plain name.
  EXPECT_EQ(m.item.GetItemInfo(ItemType::Weapon, 300103)->GetOptionDesc(ItemGrade::elite),
            "Weapon damage +10%");
}

TEST_F(OptionTexts, AnAbilityWithoutValueTextShowsItsNameAlone) {
  // A fixture: weapon 300101's good option grants ability 26, whose desc is "none".
  EquipmentTest::Sources sources;
  sources.Rows(
      "ItemWeapon")[EquipmentTest::RowWhere(sources.Rows("ItemWeapon"), "idx", 300101)]["option_idx_1"] = 26;
  ASSERT_TRUE(sources.Pack().issues.empty());
  Localization::Reset();
  Localization::Initialize();
  Localization::SetLanguage("en");
  Model m;
  const Data::Item::ItemInfo* weapon = m.item.GetItemInfo(ItemType::Weapon, 300101);
  EXPECT_EQ(weapon->GetOptionDesc(ItemGrade::good), "Pick a skill at the start of battle");
}

}  // namespace
