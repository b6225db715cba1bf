#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane::BGData {

#define ENEMY_SKILL_INFO_COLUMNS(COLUMN)           \
  COLUMN(name, RowName)                            \
  COLUMN(idx, Int)                                 \
  COLUMN(skill_type, Enum<AISkillType>)            \
  COLUMN(indicator_type, Enum<SkillIndicatorType>) \
  COLUMN(indicator_duration, Float)                \
  COLUMN(indicator_size, Vector2)                  \
  COLUMN(move_speed, Float)                        \
  COLUMN(rotate_speed, Float)                      \
  COLUMN(atk_range, Float)                         \
  COLUMN(use_ignore_range, Bool)                   \
  COLUMN(atk_angle, Int)                           \
  COLUMN(atk_count, Int)                           \
  COLUMN(atk_interval, Float)                      \
  COLUMN(lifetime, Float)                          \
  COLUMN(cool_time, Float)                         \
  COLUMN(next_skill_delay, Float)                  \
  COLUMN(knockback_force, Int)                     \
  COLUMN(projectile, Int)                          \
  COLUMN(damage_basic_per, Float)                  \
  COLUMN(summon_group, Int)                        \
  COLUMN(sub_effect, Int)                          \
  COLUMN(hit_effect, String)                       \
  COLUMN(box_collider_offset, Vector2)             \
  COLUMN(box_collider_size, Vector2)               \
  COLUMN(move_distance, Float)                     \
  COLUMN(capsule_size_y, Float)

// The enemies' skills. Key: `idx`. `projectile` names an EnemyProjectile row; `sub_effect` names the
// follow-up skill row fired where a shot ends (0 or less for none). A melee skill hits in its box
// (`box_collider_offset`, `box_collider_size`) after a lunge of `move_distance`; a spin skill's hit
// capsule is `capsule_size_y` high.
class EnemySkillInfo final : public TableDb::TableClass<EnemySkillInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(EnemySkillInfo, ENEMY_SKILL_INFO_COLUMNS)
};

}  // namespace Ostrelvane::BGData
