/*
 * Registers the rules of the passive skills: skill type and level form the key, a level's ability
 * must exist, and the level runs are checked against the range of passive types.
 */
#include "tables/SkillPassive.h"

#include "tables/Abilities.h"
#include "tables/SkillActive.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void CheckLevels(TableDb::CheckReport& report) {
  const auto highest =
      Checks::CheckLevelRuns<SkillPassive>(report, [](SkillPassive& r) { return r.skill_type(); });
  for (int32_t type = static_cast<int32_t>(SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET);
       type <= static_cast<int32_t>(SkillType::SKILL_PASSIVE_WARRIORS_SHIELD); ++type) {
    // CheckLevelRuns returns an entry for each type that has a row, so a type absent from the map
    // has no rows at all.
    if (!highest.contains(type)) {
      report.Error(SkillPassive::TableName,
                   fmt::format("{} has no levels", Checks::Describe(static_cast<SkillType>(type))));
    }
  }
  SkillPassive::ForEachEntity([&](SkillPassive& row) {
    const auto type = static_cast<int32_t>(row.skill_type());
    // These bounds are plain numbers while the loop above takes its ends from the enum, so a
    // change to the range of passives must touch both.
    if (type < 150 || type > 157) {
      report.Error(
          row, SkillPassive::Names::skill_type,
          fmt::format("{} is no passive of the level-up choice", Checks::Describe(row.skill_type())));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = SkillPassive::Names;
  rules.AddKey({N::skill_type, N::level});
  // Picking a level applies its ability, which has no fallback.
  rules.AddReference(N::ab_idx, Abilities::TableName, Abilities::Names::idx);
  for (std::string_view mix : {N::mix_skill_type_1, N::mix_skill_type_2, N::mix_skill_type_3}) {
    // A mix column of 0 names no skill and needs no SkillActive row.
    rules.AddReference(mix, SkillActive::TableName, SkillActive::Names::skill_type, TableDb::NoRow::Zero);
  }
  rules.AddCheck(&CheckLevels);
  rules.AddCheck(&TextIds::Check<SkillPassive, N::name, N::desc>);
}

}  // namespace

TABLEDB_REGISTER(SkillPassive, &Rules);

}  // namespace Ostrelvane::BGData
