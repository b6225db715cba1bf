#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane::BGData {

// The columns of both mode enemy tables: those of the stage mode's Enemies less `game_mode`,
// `level` and `ignore_knockback`.
#define MODE_ENEMY_COLUMNS(COLUMN)          \
  COLUMN(idx, Int)                          \
  COLUMN(name, RowName)                     \
  COLUMN(grade, Enum<EnemyGrade>)           \
  COLUMN(contact_bound, Float)              \
  COLUMN(add_target, Bool)                  \
  COLUMN(anim_name, String)                 \
  COLUMN(attack_type, Enum<AttackType>)     \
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

// The enemies of the challenge mode, one row per kind; the columns mean what they mean in
// Enemies. Key: `idx`, by which ChallengeWaveInfo names an enemy.
class ChallengeEnemies final : public TableDb::TableClass<ChallengeEnemies, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ChallengeEnemies, MODE_ENEMY_COLUMNS, TableDb::Id128{0x473c641b46008381, 0x56a9f7c9fd27b5aa})
};

}  // namespace Ostrelvane::BGData
