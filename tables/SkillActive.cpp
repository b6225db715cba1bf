#include "tables/SkillActive.h"

#include "tables/Debuff.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void CheckLevels(TableDb::CheckReport& report) {
  const auto highest =
      Checks::CheckLevelRuns<SkillActive>(report, [](SkillActive& r) { return r.skill_type(); });
  // Every weapon attack and active skill has its normal levels and its awakened form.
  const int32_t levelsNeeded = Checks::PackedInt("SKILL_MAX_LEVEL") + 1;
  for (const auto& member : TableDb::EnumInfoOf<SkillType>().members) {
    const auto type = static_cast<SkillType>(member.value);
    if (!IsWeaponSkill(type) && !IsActiveSkill(type)) continue;
    auto it = highest.find(member.value);
    const int32_t levels = it != highest.end() ? it->second : 0;
    if (levels < levelsNeeded) {
      report.Error(SkillActive::TableName,
                   fmt::format("{} has {} levels, not {}", Checks::Describe(type), levels, levelsNeeded));
    }
  }
}

void CheckRows(TableDb::CheckReport& report) {
  using N = SkillActive::Names;
  SkillActive::ForEachEntity([&](SkillActive& row) {
    if (!IsWeaponSkill(row.skill_type()) && !IsActiveSkill(row.skill_type())) {
      report.Error(row, N::skill_type,
                   fmt::format("{} is no weapon attack or active skill", Checks::Describe(row.skill_type())));
    }
    // The level-up choice leaves out the rows above the best chapter, level by level.
    SkillActive* first =
        SkillActive::FindEntity([&](SkillActive& r) { return r.skill_type() == row.skill_type(); });
    if (first != nullptr && first->unlock_chapter() != row.unlock_chapter()) {
      report.Error(row, N::unlock_chapter, "all levels of a skill unlock in the same chapter");
    }
    // A turret fires at most once per this interval: at 0 it fires every frame, as fast as the
    // frame rate goes.
    if (row.skill_type() == SkillType::SKILL_ACTIVE_NECROMANCER && !(row.atk_per_interval() > 0)) {
      report.Error(row, N::atk_per_interval, "the turrets' firing interval must be above 0");
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = SkillActive::Names;
  rules.AddKey({N::skill_type, N::level});
  rules.AddReference(N::debuff_group, Debuff::TableName, Debuff::Names::idx);
  rules.AddCheck(&CheckLevels).AddCheck(&CheckRows);
  rules.AddCheck(&TextIds::Check<SkillActive, N::name, N::desc>);
}

}  // namespace

TABLEDB_REGISTER(SkillActive, &Rules);

}  // namespace Ostrelvane::BGData
