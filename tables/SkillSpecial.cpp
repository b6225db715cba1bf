#include "tables/SkillSpecial.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckMeteor(TableDb::CheckReport& report) {
  const auto isMeteor = [](SkillSpecial& r) { return r.skill_type() == SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR; };
  if (SkillSpecial::FindEntity(isMeteor) == nullptr) {
    report.Error(SkillSpecial::TableName, "SKILL_SPECIAL_ENERGY_METEOR has no row");
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({SkillSpecial::Names::skill_type});
  rules.AddCheck(&CheckMeteor);
}

}  // namespace

TABLEDB_REGISTER(SkillSpecial, &Rules);

}  // namespace Ostrelvane::BGData
