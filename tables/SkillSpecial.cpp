/*
 * Checks the special skills: skill type is the key, the energy meteor must have a row, and each
 * row needs a positive move speed.
 */
#include "tables/SkillSpecial.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckMeteor(TableDb::CheckReport& report) {
  Checks::RequireRow<SkillSpecial>(
      report, [](SkillSpecial& r) { return r.skill_type() == SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR; },
      "SKILL_SPECIAL_ENERGY_METEOR has no row");
}

// The meteor's missiles fall for 1 / move_speed seconds.
void CheckMoveSpeed(TableDb::CheckReport& report) {
  SkillSpecial::ForEachEntity([&](SkillSpecial& row) {
    // The speed is a divisor: 2 gives a fall of 0.5 seconds, while 0 gives no finite time. The
    // negated test also reports NaN.
    if (!(row.move_speed() > 0))
      report.Error(row, SkillSpecial::Names::move_speed, "a special skill needs a move speed above 0");
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({SkillSpecial::Names::skill_type});
  rules.AddCheck(&CheckMeteor).AddCheck(&CheckMoveSpeed);
}

}  // namespace

TABLEDB_REGISTER(SkillSpecial, &Rules);

}  // namespace Ostrelvane::BGData
