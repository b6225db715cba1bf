/*
 * Adds two demands to the shared item rules: each weapon's skill type must be a weapon attack, and
 * the table must hold the row that arms a player by default.
 */
#include "tables/ItemWeapon.h"

#include "tables/ItemChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckAttacks(TableDb::CheckReport& report) {
  ItemWeapon::ForEachEntity([&](ItemWeapon& row) {
    if (!IsWeaponSkill(row.skill_type())) {
      report.Error(row, ItemWeapon::Names::skill_type,
                   fmt::format("{} is no weapon attack", Checks::Describe(row.skill_type())));
    }
  });
  // The weapon of a player who has none equipped.
  Checks::RequireRow<ItemWeapon>(
      report,
      [](ItemWeapon& w) {
        // One row must meet both conditions; an energy ball of another grade does not count.
        return w.skill_type() == SkillType::SKILL_WEAPON_ENERGY_BALL && w.grade() == ItemGrade::normal;
      },
      "no normal SKILL_WEAPON_ENERGY_BALL row, the default weapon");
}

void Rules(TableDb::TableRules& rules) {
  Checks::ItemRules<ItemWeapon>(rules);
  rules.AddCheck(&CheckAttacks);
}

}  // namespace

TABLEDB_REGISTER(ItemWeapon, &Rules);

}  // namespace Ostrelvane::BGData
