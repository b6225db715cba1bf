/*
 * Declares the columns of the enemies' shots and the table class built from them. Rows are named
 * by `idx` from two sides, the `projectile` column of the enemy tables and that of EnemySkillInfo,
 * and in both 0 or less names no row.
 */
#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane::BGData {

// Rules elsewhere reach a column through Names, so renaming `idx` also touches EnemyChecks.h and
// EnemySkillInfo.cpp.
#define ENEMY_PROJECTILE_COLUMNS(COLUMN)    \
  COLUMN(name, RowName)                     \
  COLUMN(idx, Int)                          \
  COLUMN(anim_name, String)                 \
  COLUMN(shoot_type, Enum<SkillAttackType>) \
  COLUMN(object_name, String)               \
  COLUMN(atk_per_count, Int)                \
  COLUMN(atk_per_interval, Float)           \
  COLUMN(speed, Float)                      \
  COLUMN(distance_limit, Float)             \
  COLUMN(object_size, Float)                \
  COLUMN(collision_radius, Float)           \
  COLUMN(destroy_defender, Bool)            \
  COLUMN(use_scale_effect, Bool)            \
  COLUMN(debuff_dmg_interval, Float)        \
  COLUMN(damage_basic_per, Float)           \
  COLUMN(summon_group, Int)                 \
  COLUMN(hit_effect, String)

// The shot settings that an enemy's shooting skill takes over. Key: `idx`.
class EnemyProjectile final : public TableDb::TableClass<EnemyProjectile, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(EnemyProjectile, ENEMY_PROJECTILE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
