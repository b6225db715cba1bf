#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define STAGE_MISSION_REWARD_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                      \
  COLUMN(reward_group, Int)                  \
  COLUMN(reward_type, Enum<RewardType>)      \
  COLUMN(reward_idx, Int)                    \
  COLUMN(reward_count, Int)                  \
  COLUMN(reward_icon, String)

// The rewards of the chapter missions: the rows of one `reward_group`, in row order, are what the
// StageMission row of that group grants.
class StageMissionReward final : public TableDb::TableClass<StageMissionReward, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(StageMissionReward, STAGE_MISSION_REWARD_COLUMNS)
};

}  // namespace Ostrelvane::BGData
