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

// A melee or spin skill with an empty hit shape would run its whole use and never hit.
void CheckHitShapes(TableDb::CheckReport& report) {
  using N = EnemySkillInfo::Names;
  EnemySkillInfo::ForEachEntity([&](EnemySkillInfo& row) {
    if (row.skill_type() == AISkillType::SKILL_MELEE_ATTACK &&
        (row.box_collider_size().x <= 0 || row.box_collider_size().y <= 0)) {
      report.Error(row, N::box_collider_size, "a SKILL_MELEE_ATTACK skill needs a positive hit box");
    }
    if (row.skill_type() == AISkillType::SKILL_SPIN && row.capsule_size_y() <= 0) {
      report.Error(row, N::capsule_size_y, "a SKILL_SPIN skill needs a positive capsule height");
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
  rules.AddCheck(&CheckHitShapes);
}

}  // namespace

TABLEDB_REGISTER(EnemySkillInfo, &Rules);

}  // namespace Ostrelvane::BGData
