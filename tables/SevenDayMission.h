#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/LinkType.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define SEVEN_DAY_MISSION_COLUMNS(COLUMN) \
  COLUMN(day_group, Int)                  \
  COLUMN(idx, Int)                        \
  COLUMN(name, RowName)                   \
  COLUMN(m_type, Enum<MissionType>)       \
  COLUMN(m_value_1, Int)                  \
  COLUMN(m_value_2, Int)                  \
  COLUMN(reward_type, Enum<RewardType>)   \
  COLUMN(reward_count, Int)               \
  COLUMN(medal_count, Int)                \
  COLUMN(touch_link, Enum<LinkType>)      \
  COLUMN(tip_name, String)                \
  COLUMN(tip_desc, String)

// The missions of the seven-day event: the rows of one `day_group` (1 to 7) are that day's list.
// A mission's `name` is the format of its text, filled with the target and the progress; taking
// its reward earns `medal_count` medals. Key: `idx`.
class SevenDayMission final : public TableDb::TableClass<SevenDayMission, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(SevenDayMission, SEVEN_DAY_MISSION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
