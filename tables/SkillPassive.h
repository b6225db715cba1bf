#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/SkillType.h"

namespace Ostrelvane::BGData {

#define SKILL_PASSIVE_COLUMNS(COLUMN)       \
  COLUMN(idx, Int)                          \
  COLUMN(next_idx, Int)                     \
  COLUMN(skill_type, Enum<SkillType>)       \
  COLUMN(level, Int)                        \
  COLUMN(icon, String)                      \
  COLUMN(name, RowName)                     \
  COLUMN(desc, String)                      \
  COLUMN(ab_idx, Int)                       \
  COLUMN(mix_skill_type_1, Enum<SkillType>) \
  COLUMN(mix_skill_type_2, Enum<SkillType>) \
  COLUMN(mix_skill_type_3, Enum<SkillType>)

// The levels of the passive skills of the level-up choice. Key: (`skill_type`, `level`), levels
// ascending from 1 without gaps. `ab_idx` names the Abilities row a level grants; the three
// `mix_skill_type` columns are the skills the passive can awaken (NONE for none).
class SkillPassive final : public TableDb::TableClass<SkillPassive, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(SkillPassive, SKILL_PASSIVE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
