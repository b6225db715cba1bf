/*
 * Declares the table class of the weapon attacks and active skills from a single list of columns.
 * The list applies whatever macro it is given as COLUMN to each pair of name and type, and
 * TABLEDB_TABLE takes the list to build the class. Other code then reads a cell through an
 * accessor named after its column, such as row.unlock_chapter(), and names the column itself as
 * Names::unlock_chapter.
 */
#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

namespace Ostrelvane::BGData {

// The rules in SkillActive.cpp tie some columns together across rows: unlock_chapter must be equal
// on all levels of a skill, so change it on every level at once. debuff_group is the only list
// column; a row can name several Debuff rows there.
#define SKILL_ACTIVE_COLUMNS(COLUMN)               \
  COLUMN(skill_type, Enum<SkillType>)              \
  COLUMN(icon, String)                             \
  COLUMN(level, Int)                               \
  COLUMN(name, RowName)                            \
  COLUMN(desc, String)                             \
  COLUMN(move_type, Enum<SkillMoveType>)           \
  COLUMN(through, Bool)                            \
  COLUMN(damage_multiply, Float)                   \
  COLUMN(atk_count, Int)                           \
  COLUMN(atk_interval, Float)                      \
  COLUMN(sub_atk_range, Float)                     \
  COLUMN(move_speed, Float)                        \
  COLUMN(rotate_speed, Float)                      \
  COLUMN(atk_per_count, Int)                       \
  COLUMN(atk_per_interval, Float)                  \
  COLUMN(parent_object_count, Int)                 \
  COLUMN(knockback_atk_count, Int)                 \
  COLUMN(atk_angle, Int)                           \
  COLUMN(atk_range, Float)                         \
  COLUMN(damage_interval, Float)                   \
  COLUMN(lifetime, Float)                          \
  COLUMN(cooltime, Float)                          \
  COLUMN(minimum_cooltime, Float)                  \
  COLUMN(knockback_force, Float)                   \
  COLUMN(debuff_group, IntList)                    \
  COLUMN(object_name, String)                      \
  COLUMN(sub_effect_name, String)                  \
  COLUMN(anim_name, String)                        \
  COLUMN(hold_time, Float)                         \
  COLUMN(object_size, Float)                       \
  COLUMN(hit_effect, String)                       \
  COLUMN(hit_text_effect, Enum<HitTextEffectType>) \
  COLUMN(destroy_attack_count, Int)                \
  COLUMN(use_overlap, Bool)                        \
  COLUMN(unlock_chapter, Int)                      \
  COLUMN(sound_index, Int)

// The player's weapon attacks and active skills, one row per skill and level. Key: (`skill_type`,
// `level`); the levels of a skill stand in ascending order from 1 without gaps, the last one
// (SKILL_MAX_LEVEL + 1) being the awakened form. `debuff_group` names Debuff rows by `idx`.
class SkillActive final : public TableDb::TableClass<SkillActive, TableDb::Access::ReadWrite> {
  // The list is passed by its bare name, without arguments, so that TABLEDB_TABLE can supply its
  // own COLUMN.
  TABLEDB_TABLE(SkillActive, SKILL_ACTIVE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
