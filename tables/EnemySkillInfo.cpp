#include "tables/EnemySkillInfo.h"

#include "tables/EnemyProjectile.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// A shooting skill fires the shot object of its projectile row; without one it has nothing to fire.
void CheckShots(TableDb::CheckReport& report) {
  EnemySkillInfo::ForEachEntity([&](EnemySkillInfo& row) {
    if (row.skill_type() == AISkillType::SKILL_SHOOT && row.projectile() <= 0) {
      report.Error(row, EnemySkillInfo::Names::projectile, "a SKILL_SHOOT skill needs a projectile row");
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = EnemySkillInfo::Names;
  rules.AddKey({N::idx});
  rules.AddReference(N::projectile, EnemyProjectile::TableName, EnemyProjectile::Names::idx,
                     TableDb::NoRow::AtMostZero);
  // The data model builds a skill's follow-ups in full: a loop would never end.
  rules.AddChain(N::sub_effect, N::idx, TableDb::NoRow::AtMostZero);
  rules.AddCheck(&CheckShots);
}

}  // namespace

TABLEDB_REGISTER(EnemySkillInfo, &Rules);

}  // namespace Ostrelvane::BGData
