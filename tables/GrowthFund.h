#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define GROWTH_FUND_COLUMNS(COLUMN)          \
  COLUMN(name, RowName)                      \
  COLUMN(idx, Int)                           \
  COLUMN(sort, Int)                          \
  COLUMN(m_type, Enum<MissionType>)          \
  COLUMN(m_count, Int)                       \
  COLUMN(free_reward_type, Enum<RewardType>) \
  COLUMN(free_reward_count, Int)             \
  COLUMN(ad_reward_type, Enum<RewardType>)   \
  COLUMN(ad_reward_count, Int)               \
  COLUMN(paid_reward_type, Enum<RewardType>) \
  COLUMN(paid_reward_count, Int)

// The steps of the growth fund, in the order shown: a step opens at profile level `m_count` and
// grants one reward on each track (free, after an ad, for growth-pass buyers). Key: `idx`.
class GrowthFund final : public TableDb::TableClass<GrowthFund, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GrowthFund, GROWTH_FUND_COLUMNS)
};

}  // namespace Ostrelvane::BGData
