#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

namespace Ostrelvane::BGData {

#define SKILL_INFO_COLUMNS(COLUMN)           \
  COLUMN(name, RowName)                      \
  COLUMN(idx, Int)                           \
  COLUMN(skill_type, Enum<SkillType>)        \
  COLUMN(catergory, Enum<SkillCategory>)     \
  COLUMN(attack_type, Enum<SkillAttackType>) \
  COLUMN(awake, Bool)                        \
  COLUMN(prefab, String)                     \
  COLUMN(weapon_sprite, String)              \
  COLUMN(awake_weapon_sprite, String)        \
  COLUMN(aim_type, Enum<AimType>)            \
  COLUMN(indicator, String)                  \
  COLUMN(hud_name, String)                   \
  COLUMN(hud_lifetime, Float)                \
  COLUMN(focus_attack, Bool)                 \
  COLUMN(hit_spacing, Float)                 \
  COLUMN(wait_end_attack, Bool)              \
  COLUMN(special_projectile, String)

// How a weapon attack or a partner-based skill is presented and aimed, in its normal and awakened
// form. Key: (`skill_type`, `awake`).
class SkillInfo final : public TableDb::TableClass<SkillInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(SkillInfo, SKILL_INFO_COLUMNS)
};

}  // namespace Ostrelvane::BGData
