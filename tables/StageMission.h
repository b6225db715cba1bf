#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define STAGE_MISSION_COLUMNS(COLUMN) \
  COLUMN(name, RowName)               \
  COLUMN(idx, Int)                    \
  COLUMN(chapter, Int)                \
  COLUMN(desc, String)                \
  COLUMN(m_type, Enum<MissionType>)   \
  COLUMN(m_value, Int)                \
  COLUMN(m_value2, Int)               \
  COLUMN(reward_group, Int)           \
  COLUMN(name_1, String)              \
  COLUMN(name_2, String)

// One reward mission per chapter of the stage mode, in chapter order from chapter 1: the row at
// position p is chapter p + 1's. Key: `idx`.
class StageMission final : public TableDb::TableClass<StageMission, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(StageMission, STAGE_MISSION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
