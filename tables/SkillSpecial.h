/*
 * Declares the special skills as a writable table class built from one column list, whose
 * generated accessors and Names members the rules in SkillSpecial.cpp use.
 */
#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane::BGData {

// A column's name here is also its accessor, as in move_speed(), its Names member and its key in
// the JSON rows, so a rename has to reach all of these.
#define SKILL_SPECIAL_COLUMNS(COLUMN)        \
  COLUMN(skill_type, Enum<SpecialSkillType>) \
  COLUMN(icon, String)                       \
  COLUMN(name, RowName)                      \
  COLUMN(desc, String)                       \
  COLUMN(knockback_force, Float)             \
  COLUMN(damage_multiply, Float)             \
  COLUMN(atk_count, Int)                     \
  COLUMN(atk_interval, Float)                \
  COLUMN(atk_per_count, Int)                 \
  COLUMN(atk_per_interval, Float)            \
  COLUMN(atk_angle, Int)                     \
  COLUMN(atk_range, Float)                   \
  COLUMN(damage_interval, Float)             \
  COLUMN(sub_atk_range, Float)               \
  COLUMN(object_size, Float)                 \
  COLUMN(move_speed, Float)                  \
  COLUMN(rotate_speed, Float)                \
  COLUMN(lifetime, Float)                    \
  COLUMN(cooltime, Float)                    \
  COLUMN(object_name, String)                \
  COLUMN(sub_effect_name, String)            \
  COLUMN(hit_effect, String)

// The special skill that the player fires by hand. Key: `skill_type`.
class SkillSpecial final : public TableDb::TableClass<SkillSpecial, TableDb::Access::ReadWrite> {
  // No id is given, so the ids are derived from the names and change when the table or a column is
  // renamed.
  TABLEDB_TABLE(SkillSpecial, SKILL_SPECIAL_COLUMNS)
};

}  // namespace Ostrelvane::BGData
