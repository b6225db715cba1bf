#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/EnemyColumns.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define ENEMIES_COLUMNS(COLUMN)         \
  COLUMN(game_mode, Enum<GameModeType>) \
  COLUMN(level, Int)                    \
  ENEMY_HEAD_COLUMNS(COLUMN)            \
  COLUMN(ignore_knockback, Bool)        \
  ENEMY_TAIL_COLUMNS(COLUMN)

// The enemies of the stage mode, one row per kind. Key: `idx`, by which wave entries name an enemy.
// `skill_idxes`, `death_effect` and `projectile` name rows of EnemySkillInfo, DeathEffect and
// EnemyProjectile by `idx`; each drop slot is a chance in percent and a BattleReward group.
class Enemies final : public TableDb::TableClass<Enemies, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(Enemies, ENEMIES_COLUMNS)
};

}  // namespace Ostrelvane::BGData
