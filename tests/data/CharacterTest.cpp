// The player's stats over real items, options, evolution nodes and vehicles of the sample pack;
// every expected value is worked out by hand from the rows named in the case.
#include <gtest/gtest.h>

#include <functional>

#include "tables/TableConstraints.h"
#include "tests/data/Model.h"

namespace {

using namespace Ostrelvane;
using Data::Character;
using DataTest::Model;

// The tables and constants are shared by the whole process and other tests replace them, so the
// pack is loaded again before each case. A load that fails inside SetUp is a fatal failure, and
// gtest then skips the test body.
class CharacterStats : public ::testing::Test {
 protected:
  void SetUp() override { DataTest::LoadRealPack(); }
};

// Puts on a piece whose identifier comes from its idx, such as "300101-worn"; wearing the same idx
// again therefore replaces that record instead of adding one. The last flag is the worn state. The
// stats show the piece only after UpdateAbility has collected it.
void Wear(Model& m, ItemType type, int32_t idx, int32_t level) {
  m.item.SetOwnedItem(type, std::to_string(idx) + "-worn", idx, level, false, true);
}
// Marks the node bought without asking for its unlock level, its prerequisite or its price, so
// node 4 can be bought alone. The node must exist, because the result is used without a null
// check.
void Buy(Model& m, int32_t node) {
  m.dna.GetItemInfo(node)->LevelUp(true);
}
// Adds straight to the sums that UpdateAbility rebuilds. It has to run after that call, or the
// rebuild drops the value.
void Buff(Model& m, AbilityType type, float value) {
  m.character.characterAbility().AddAbility(type, value, false);
}

// One row of the table below. setUp and buffs are separate because the rebuild of the abilities
// has to fall between them.
struct StatCase {
  const char* what;
  std::function<void(Model&)> setUp;  // equipment and evolution, then UpdateAbility, then buffs
  std::function<void(Model&)> buffs;
  std::function<float(const Character&)> stat;
  float expected;
};

TEST_F(CharacterStats, FormulasOverRealRows) {
  // Base row: atk 100, hp 1000, move_speed 3.5.
  // Weapon 300101 (good): main CHA_ATTACK 10 + 2 per level; open option CHA_ATTACK_UP 3.
  // Weapon 300102 (rare): main CHA_ATTACK 15 + 3 per level; open CHA_ATTACK_UP 3, SKILL_COOLTIME_REDUCE 3.
  // Armor 310101 (good): main CHA_HP 100 + 20 per level; open option CHA_HP_UP 3.
  // Armor 310203 (elite): CHA_HP 200; open CHA_HP_UP 3, CHA_MOVE_SPEED_UP 3, extra recovery 20.
  // Boots 350101 (good): main CHA_DEF 2; open option CHA_MOVE_SPEED_UP 3.
  // Evolution sample 1: CHA_ATTACK 5; sample 4: CHA_CRI_RATE 1; core 1001: CHA_ATTACK_UP 3.
  // Vehicles: mech speed 1.2, bike 1.6.
  auto none = [](Model&) {};
  // Raises of one ability kind are summed before they scale, and different kinds multiply. Levels
  // count from 1, so weapon 300101 at level 5 adds 10 + 4 * 2 = 18. With its 3 percent option the
  // damage is 118 * 1.03 = 121.54.
  const std::vector<StatCase> cases = {
      {"bare attack", none, none, [](const Character& c) { return c.GetDamage(0); }, 100},
      {"bare health", none, none, [](const Character& c) { return c.GetHp(); }, 1000},
      {"bare speed", none, none, [](const Character& c) { return c.GetMoveSpeed(); }, 3.5f},
      {"bare defence", none, none, [](const Character& c) { return c.GetDef(); }, 0},
      {"flat raise grows with the level, then the percentage",
       [](Model& m) { Wear(m, ItemType::Weapon, 300101, 5); }, none,
       [](const Character& c) { return c.GetDamage(0); }, (100 + 18) * 1.03f},
      {"a skill rate multiplies, a rate of 0 or below does not",
       [](Model& m) { Wear(m, ItemType::Weapon, 300101, 5); }, none,
       [](const Character& c) { return c.GetDamage(1.5f) - c.GetDamage(-1); }, (100 + 18) * 1.03f * 0.5f},
      {"evolution adds to the same sums",
       [](Model& m) {
         // The node's 5 joins the flat sum, 100 + 18 + 5 = 123, and the core's 3 joins the
         // option's 3 to make 1.06, not 1.03 * 1.03.
         Wear(m, ItemType::Weapon, 300101, 5);
         Buy(m, 1);
         Buy(m, 1001);
       },
       none, [](const Character& c) { return c.GetDamage(0); }, (100 + 18 + 5) * 1.06f},
      {"the raises compound",
       [](Model& m) {
         // The morale raise is a kind of its own, so it multiplies: 123 * 1.06 * 1.1 = 143.418.
         // Adding all three percentages would give 123 * 1.16 = 142.68, which the tolerance tells
         // apart.
         Wear(m, ItemType::Weapon, 300101, 5);
         Buy(m, 1);
         Buy(m, 1001);
       },
       [](Model& m) { Buff(m, AbilityType::MORALE_ATTACK_UP, 10); },
       [](const Character& c) { return c.GetDamage(0); }, 123 * 1.06f * 1.1f},
      {"a sum driven below zero counts as none", none,
       [](Model& m) { Buff(m, AbilityType::CHA_ATTACK_UP, -5); },
       [](const Character& c) { return c.GetDamage(0); }, 100},
      {"health: flat, then both percentages", [](Model& m) { Wear(m, ItemType::Armor, 310101, 3); },
       [](Model& m) { Buff(m, AbilityType::CHA_HP_UP_MORE, 10); },
       [](const Character& c) { return c.GetHp(); }, (1000 + 140) * 1.03f * 1.1f},
      {"speed with a vehicle: a plain factor", [](Model& m) { Wear(m, ItemType::Boots, 350101, 1); },
       [](Model& m) { Buff(m, AbilityType::VEHICLE_MOVE_SPEED_UP, m.vehicle.GetVehicle(2)->speedMultiply); },
       [](const Character& c) { return c.GetMoveSpeed(); }, 3.5f * 1.03f * 1.6f},
      {"two vehicles add their multipliers", [](Model& m) { Wear(m, ItemType::Boots, 350101, 1); },
       [](Model& m) {
         // The vehicle sum is itself the factor and not a percentage: 1.2 + 1.6 = 2.8, so the
         // speed is 3.605 * 2.8 = 10.094. Without a vehicle the speed stays as it is, as the bare
         // case shows.
         Buff(m, AbilityType::VEHICLE_MOVE_SPEED_UP, m.vehicle.GetVehicle(1)->speedMultiply);
         Buff(m, AbilityType::VEHICLE_MOVE_SPEED_UP, m.vehicle.GetVehicle(2)->speedMultiply);
       },
       [](const Character& c) { return c.GetMoveSpeed(); }, 3.5f * 1.03f * (1.2f + 1.6f)},
      {"defence adds fractions", [](Model& m) { Wear(m, ItemType::Boots, 350101, 1); },
       [](Model& m) { Buff(m, AbilityType::EQUIP_DAMAGE_REDUCE, 10); },
       [](const Character& c) { return c.GetDef(); }, 0.02f + 0.10f},
      {"cooldown reduction from an option", [](Model& m) { Wear(m, ItemType::Weapon, 300102, 1); }, none,
       [](const Character& c) { return c.ReducedSkillCoolTime(10); }, 0.3f},
      {"cooldown reduction capped at 50 percent", [](Model& m) { Wear(m, ItemType::Weapon, 300102, 1); },
       [](Model& m) {
         // The option's 3 with 40 and 27 makes 70 percent, which would take 7 off a cooldown of
         // 10; the cap leaves 5. The function returns the part taken off, not the cooldown that
         // remains, as the 0.3 of the case before shows.
         Buff(m, AbilityType::EQUIP_COOLDOWN_REDUCE, 40);
         Buff(m, AbilityType::MORALE_COOLDOWN_REDUCE, 27);
       },
       [](const Character& c) { return c.ReducedSkillCoolTime(10); }, 5},
      {"critical rate from evolution", [](Model& m) { Buy(m, 4); }, none,
       [](const Character& c) { return c.GetCriticalRate(); }, 0.01f},
      {"critical damage is the whole multiplier", none,
       [](Model& m) { Buff(m, AbilityType::CHA_CRI_DAMAGE, 150); },
       [](const Character& c) { return c.GetCriticalDamage(); }, 1.5f},
      {"a meat heals 30 percent, more with the armour's extra recovery",
       [](Model& m) { Wear(m, ItemType::Armor, 310203, 1); }, none,
       [](const Character& c) { return c.MeatRecoveryHp(); }, (1000 + 200) * 1.03f * 0.36f},
      {"skill extras are shares of their argument", none,
       [](Model& m) {
         // Both functions return only the extra on top of their argument: 4 * 0.2 = 0.8 for the
         // lifetime, and 10 * 0.1 = 1 for the speed. The pulse value then scales that speed extra
         // by 1.5, so the sum is 2.3.
         Buff(m, AbilityType::SKILL_OBJECT_LIFETIME_UP, 20);
         Buff(m, AbilityType::OBJECT_MOVE_SPEED_UP, 10);
         Buff(m, AbilityType::PULSE_MOVESPD_UP, 50);
       },
       [](const Character& c) { return c.IncreaseLifeTime(4) + c.GetSkillMoveSpeed(10); }, 0.8f + 1 * 1.5f},
      {"the player's touch never knocks back", none,
       [](Model& m) {
         // Both knockback sums are filled on purpose, so that the expected 0 cannot come from
         // empty abilities.
         Buff(m, AbilityType::CHA_KNOCKBACK_FORCE_UP, 3);
         Buff(m, AbilityType::VEHICLE_KNOCKBACK_UP, 2);
       },
       [](const Character& c) { return c.GetKnockbackForce(); }, 0},
  };
  for (const StatCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new model for each case keeps one case's gear, nodes and buffs out of the next.
    Model m;
    c.setUp(m);
    m.character.UpdateAbility();
    c.buffs(m);
    // The tolerance is absolute. Near the largest result, about 1291.6, neighbouring floats lie
    // about 0.00012 apart, which leaves room for several rounding steps.
    EXPECT_NEAR(c.stat(m.character), c.expected, 1e-3f);
  }
}

TEST_F(CharacterStats, BuffsLastUntilTheNextBattlesRebuild) {
  Model m;
  Wear(m, ItemType::Weapon, 300101, 1);
  m.character.UpdateAbility();
  Buff(m, AbilityType::CHA_ATTACK_UP, 50);
  // At level 1 the weapon adds its plain 10, so the flat sum is 110. The buff is of the same kind
  // as the option, hence 110 * 1.53 = 168.3; compounding would give 169.95.
  EXPECT_NEAR(m.character.GetDamage(0), 110 * (1 + (3 + 50) * 0.01f), 1e-3f);  // one sum of both
  m.character.UpdateAbility();
  EXPECT_NEAR(m.character.GetDamage(0), 110 * 1.03f, 1e-3f);
}

TEST_F(CharacterStats, TheSameEquipmentSkillTwiceLeavesTheLastCollected) {
  // Armor 310203 and 310204 both carry option skill 7 (AROMR_EXTRA_RECOVERY_HP, 20).
  Model m;
  m.item.SetOwnedItem(ItemType::Armor, "a", 310203, 1, false, true);
  m.item.SetOwnedItem(ItemType::Weapon, "w", 300803, 1, false, true);  // WEAPON_CHAOSBLADE_SHACKLES
  m.character.UpdateAbility();
  EXPECT_TRUE(m.character.Shackles());
  EXPECT_FALSE(m.character.ExplosionSoul());
  const auto& entries = m.character.characterAbility().skillInfos();
  const auto recovery = std::count_if(entries.begin(), entries.end(), [](const auto& e) {
    return e.first == SkillType::AROMR_EXTRA_RECOVERY_HP;
  });
  EXPECT_EQ(recovery, 1);
  // The row's 20 is read as the fraction 0.2. In the meat case above it raises the 30 percent heal
  // by a fifth, 0.3 * 1.2 = 0.36.
  EXPECT_NEAR(m.character.armorExtraRecovery(), 0.2f, 1e-6f);
}

TEST_F(CharacterStats, TheWeaponPresentationIsEachBattlesOwnCopy) {
  Model m;
  // No weapon worn: the normal energy ball arms the player.
  m.character.SetCurrentWeaponInfo(false);
  Data::Skill::SkillInfo* weapon = m.character.currentWeaponInfo();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->skillType, SkillType::SKILL_WEAPON_ENERGY_BALL);
  ASSERT_NE(weapon->skillInfo, nullptr);
  EXPECT_EQ(weapon->skillInfo->level, 1);
  // The battle's start level moves its copy's link; the next battle starts afresh at level 1.
  weapon->SetSkillInfo(m.skill.GetActiveSkillInfo(SkillType::SKILL_WEAPON_ENERGY_BALL, 3));
  // The skill catalogue still links level 1, so SetSkillInfo changed the character's copy alone. A
  // shared object would carry the level 3 of one battle into the next.
  EXPECT_EQ(m.skill.GetSkillInfo(SkillType::SKILL_WEAPON_ENERGY_BALL, false)->skillInfo->level, 1);
  m.character.SetCurrentWeaponInfo(false);
  EXPECT_EQ(m.character.currentWeaponInfo()->skillInfo->level, 1);
  // Awakened: linked at SKILL_MAX_LEVEL + 1.
  m.character.SetCurrentWeaponInfo(true);
  // The awakened form sits one level above the normal maximum, so code that limits levels to
  // SKILL_MAX_LEVEL would miss it.
  EXPECT_EQ(m.character.currentWeaponInfo()->skillInfo->level, Table::Constraints::SKILL_MAX_LEVEL + 1);
  // A worn weapon without a definition keeps the previous presentation.
  m.item.SetOwnedItem(ItemType::Weapon, "ghost", 999999, 1, false, true);
  // No definition has idx 999999, so this call changes nothing although it asks for the normal
  // form: the awakened copy of the call before stays, and awake is still true.
  m.character.SetCurrentWeaponInfo(false);
  EXPECT_TRUE(m.character.currentWeaponInfo()->awake);
}

}  // namespace
