#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define ENEMIES_COLUMNS(COLUMN)             \
  COLUMN(game_mode, Enum<GameModeType>)     \
  COLUMN(level, Int)                        \
  COLUMN(idx, Int)                          \
  COLUMN(name, RowName)                     \
  COLUMN(grade, Enum<EnemyGrade>)           \
  COLUMN(contact_bound, Float)              \
  COLUMN(add_target, Bool)                  \
  COLUMN(anim_name, String)                 \
  COLUMN(attack_type, Enum<AttackType>)     \
  COLUMN(ignore_knockback, Bool)            \
  COLUMN(move_type, Enum<MoveType>)         \
  COLUMN(move_speed, Float)                 \
  COLUMN(move_speed_change, Float)          \
  COLUMN(move_speed_change_interval, Float) \
  COLUMN(atk, Float)                        \
  COLUMN(hp, Int)                           \
  COLUMN(skill_idxes, IntList)              \
  COLUMN(melee_interval, Float)             \
  COLUMN(range, Float)                      \
  COLUMN(size, Float)                       \
  COLUMN(lifetime, Float)                   \
  COLUMN(destroy_delay, Float)              \
  COLUMN(death_effect, Int)                 \
  COLUMN(projectile, Int)                   \
  COLUMN(drop_item_1_rate, Int)             \
  COLUMN(drop_item_group_1, Int)            \
  COLUMN(drop_item_2_rate, Int)             \
  COLUMN(drop_item_group_2, Int)            \
  COLUMN(drop_item_3_rate, Int)             \
  COLUMN(drop_item_group_3, Int)            \
  COLUMN(drop_item_4_rate, Int)             \
  COLUMN(drop_item_group_4, Int)            \
  COLUMN(drop_item_5_rate, Int)             \
  COLUMN(drop_item_group_5, Int)

// The enemies of the stage mode, one row per kind. Key: `idx`, by which wave entries name an enemy.
// `skill_idxes`, `death_effect` and `projectile` name rows of EnemySkillInfo, DeathEffect and
// EnemyProjectile by `idx`; each drop slot is a chance in percent and a BattleReward group.
class Enemies final : public TableDb::TableClass<Enemies, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(Enemies, ENEMIES_COLUMNS)
};

}  // namespace Ostrelvane::BGData
