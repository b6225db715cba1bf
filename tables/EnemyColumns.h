/*
 * Two macros that list columns by applying the caller's COLUMN macro to name and type pairs. A
 * table's own column macro hands its COLUMN on to both, as ENEMIES_COLUMNS does, and may add
 * columns around them. The templates of EnemyChecks.h read many of these columns by name, so a
 * rename here must be made there too.
 */
#pragma once
// The columns that the enemy tables of the three game modes share. Enemies declares its
// `ignore_knockback` between the two runs, and `game_mode` and `level` before them.
#include "tables/BattleEnums.h"

#define ENEMY_HEAD_COLUMNS(COLUMN) \
  COLUMN(idx, Int)                 \
  COLUMN(name, RowName)            \
  COLUMN(grade, Enum<EnemyGrade>)  \
  COLUMN(contact_bound, Float)     \
  COLUMN(add_target, Bool)         \
  COLUMN(anim_name, String)        \
  COLUMN(attack_type, Enum<AttackType>)

// In the drop slots the number sits in different places: `drop_item_1_rate` belongs to
// `drop_item_group_1`. A sixth slot would also have to join the lists in AddDropGroups,
// CheckDropRates and EnemyRules, which name the five one by one.
#define ENEMY_TAIL_COLUMNS(COLUMN)          \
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
