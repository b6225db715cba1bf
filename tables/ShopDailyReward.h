#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_DAILY_REWARD_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                   \
  COLUMN(idx, Int)                        \
  COLUMN(group_idx, Int)                  \
  COLUMN(rarity, Int)                     \
  COLUMN(reward_type, Enum<RewardType>)   \
  COLUMN(reward_idx, Int)                 \
  COLUMN(reward_count, Int)               \
  COLUMN(cost_type, Enum<ShopCostType>)   \
  COLUMN(cost_count, Int)                 \
  COLUMN(sale_value, Int)

// The goods a daily-shop slot can offer: a group per slot, each good drawn by its `rarity` weight,
// priced `cost_count` of `cost_type` (`sale_value` only labels a discount). Key: `idx`, over the
// whole table.
class ShopDailyReward final : public TableDb::TableClass<ShopDailyReward, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopDailyReward, SHOP_DAILY_REWARD_COLUMNS)
};

}  // namespace Ostrelvane::BGData
