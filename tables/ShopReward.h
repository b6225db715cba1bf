#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define SHOP_REWARD_COLUMNS(COLUMN)     \
  COLUMN(idx, Int)                      \
  COLUMN(sort, Int)                     \
  COLUMN(name, RowName)                 \
  COLUMN(receipt_type, Int)             \
  COLUMN(reward_type, Enum<RewardType>) \
  COLUMN(reward_icon, String)           \
  COLUMN(reward_slot, String)           \
  COLUMN(reward_idx, Int)               \
  COLUMN(reward_count, Float)

// The contents of the shop offers: the rows that share an `idx` form one reward group, in row
// order. A `receipt_type` of 1 marks a line that the daily claim of a package does not grant.
class ShopReward final : public TableDb::TableClass<ShopReward, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopReward, SHOP_REWARD_COLUMNS)
};

}  // namespace Ostrelvane::BGData
