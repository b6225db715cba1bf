#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/SkillType.h"

namespace Ostrelvane::BGData {

#define SKILL_EQUIP_COLUMNS(COLUMN)   \
  COLUMN(name, RowName)               \
  COLUMN(idx, Int)                    \
  COLUMN(skill_type, Enum<SkillType>) \
  COLUMN(skill_value_1, Float)        \
  COLUMN(skill_value_2, Float)        \
  COLUMN(skill_value_3, Float)        \
  COLUMN(skill_value_4, Float)        \
  COLUMN(skill_value_5, Float)        \
  COLUMN(skill_value_6, Float)

// The effects that equipment options grant: a SkillType from 158 to 220 with six parameters whose
// meaning depends on the type. Key: `idx`, by which an item option names its effect.
class SkillEquip final : public TableDb::TableClass<SkillEquip, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(SkillEquip, SKILL_EQUIP_COLUMNS)
};

}  // namespace Ostrelvane::BGData
