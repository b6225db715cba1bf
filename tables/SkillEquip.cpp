/*
 * Registers the rules of the equipment effects: the key, a text check on names, and CheckTypes,
 * which keeps skill_type within the equipment effects.
 */
#include "tables/SkillEquip.h"

#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void CheckTypes(TableDb::CheckReport& report) {
  SkillEquip::ForEachEntity([&](SkillEquip& row) {
    const auto type = static_cast<int32_t>(row.skill_type());
    // Both ends are allowed: with the range 158 to 220, 157 and 221 are reported. Comparing
    // integers relies on these effects being contiguous in SkillType.
    if (type < static_cast<int32_t>(SkillType::MORALE_HEAL_OVERTIME) ||
        type > static_cast<int32_t>(SkillType::FIRE_FLOOR_UP_AND_ADD_SLOW)) {
      report.Error(row, SkillEquip::Names::skill_type,
                   fmt::format("{} is no equipment effect", Checks::Describe(row.skill_type())));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({SkillEquip::Names::idx});
  rules.AddCheck(&CheckTypes);
  rules.AddCheck(&TextIds::Check<SkillEquip, SkillEquip::Names::name>);
}

}  // namespace

TABLEDB_REGISTER(SkillEquip, &Rules);

}  // namespace Ostrelvane::BGData
