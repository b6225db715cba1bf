#include "tables/SkillSpecial.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckMeteor(TableDb::CheckReport& report) {
  Checks::RequireRow<SkillSpecial>(
      report, [](SkillSpecial& r) { return r.skill_type() == SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR; },
      "SKILL_SPECIAL_ENERGY_METEOR has no row");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({SkillSpecial::Names::skill_type});
  rules.AddCheck(&CheckMeteor);
}

}  // namespace

TABLEDB_REGISTER(SkillSpecial, &Rules);

}  // namespace Ostrelvane::BGData
