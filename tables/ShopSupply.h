#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_SUPPLY_COLUMNS(COLUMN)              \
  COLUMN(idx, Int)                               \
  COLUMN(sort, Int)                              \
  COLUMN(category, Enum<ShopSupplyCategoryType>) \
  COLUMN(name, RowName)                          \
  COLUMN(desc, String)                           \
  COLUMN(desc_sub, String)                       \
  COLUMN(icon, String)                           \
  COLUMN(free_time, Bool)                        \
  COLUMN(free_time_sec, Int)                     \
  COLUMN(cost_type, Enum<ShopCostType>)          \
  COLUMN(is_multiple, Bool)                      \
  COLUMN(cost_count, Int)                        \
  COLUMN(badge_tag, Int)                         \
  COLUMN(badge_worth, Int)                       \
  COLUMN(slot_type, String)                      \
  COLUMN(reward_group, Int)                      \
  COLUMN(gacha_count, Int)                       \
  COLUMN(confirm_reward_01_target_count, Int)    \
  COLUMN(confirm_reward_group_01, Int)           \
  COLUMN(confirm_reward_count_01, Int)           \
  COLUMN(confirm_reward_02_target_count, Int)    \
  COLUMN(confirm_reward_group_02, Int)           \
  COLUMN(confirm_reward_count_02, Int)           \
  COLUMN(confirm_reward_03_target_count, Int)    \
  COLUMN(confirm_reward_group_03, Int)           \
  COLUMN(confirm_reward_count_03, Int)           \
  COLUMN(active, Bool)

// The supply boxes: each row is one purchase option of the box `category`. A purchase draws
// `gacha_count` items from the draw group `reward_group` of the backend's draw chart, and each of
// up to three guarantees gives `confirm_reward_count_0N` draws of its group every
// `confirm_reward_0N_target_count` draws. Key: `idx` (category Supply).
class ShopSupply final : public TableDb::TableClass<ShopSupply, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopSupply, SHOP_SUPPLY_COLUMNS)
};

}  // namespace Ostrelvane::BGData
