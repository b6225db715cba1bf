#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define SEVEN_DAY_MEDAL_REWARD_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                        \
  COLUMN(medal_group, Int)                     \
  COLUMN(reward_type, Enum<RewardType>)        \
  COLUMN(reward_value, Int)                    \
  COLUMN(tip_name, String)                     \
  COLUMN(tip_desc, String)

// The medal tiers of the seven-day event: the rows of one `medal_group` are the rewards of the
// tier that opens at that many medals, tiers in ascending order. `reward_value` is an amount, or
// for an equipment reward the idx of the item granted.
class SevenDayMedalReward final
    : public TableDb::TableClass<SevenDayMedalReward, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(SevenDayMedalReward, SEVEN_DAY_MEDAL_REWARD_COLUMNS)
};

}  // namespace Ostrelvane::BGData
