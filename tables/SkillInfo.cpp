#include "tables/SkillInfo.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// Setting up a skill makes its partner object from the normal-form row, and the equipped weapon
// needs a row of each form; neither has a fallback.
void CheckForms(TableDb::CheckReport& report) {
  for (const auto& member : TableDb::EnumInfoOf<SkillType>().members) {
    const auto type = static_cast<SkillType>(member.value);
    if (!IsWeaponSkill(type) && !IsActiveSkill(type)) continue;
    for (bool awake : {false, true}) {
      if (awake && !IsWeaponSkill(type)) continue;
      SkillInfo* row =
          SkillInfo::FindEntity([&](SkillInfo& r) { return r.skill_type() == type && r.awake() == awake; });
      if (row == nullptr) {
        report.Error(SkillInfo::TableName, fmt::format("{} has no {} row", Checks::Describe(type),
                                                       awake ? "awakened-form" : "normal-form"));
      } else if (IsActiveSkill(type) && row->prefab().empty()) {
        report.Error(*row, SkillInfo::Names::prefab,
                     "an active skill is set up from its template; none is named");
      }
    }
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({SkillInfo::Names::skill_type, SkillInfo::Names::awake});
  rules.AddCheck(&CheckForms);
}

}  // namespace

TABLEDB_REGISTER(SkillInfo, &Rules);

}  // namespace Ostrelvane::BGData
