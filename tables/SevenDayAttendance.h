#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define SEVEN_DAY_ATTENDANCE_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                      \
  COLUMN(day_group, Int)                     \
  COLUMN(reward_type, Enum<RewardType>)      \
  COLUMN(reward_count, Int)                  \
  COLUMN(tip_name, String)                   \
  COLUMN(tip_desc, String)

// The seven-day attendance: the rows of one `day_group` are the rewards of that attendance day,
// the days 1 to 7 in order of their first rows.
class SevenDayAttendance final : public TableDb::TableClass<SevenDayAttendance, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(SevenDayAttendance, SEVEN_DAY_ATTENDANCE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
