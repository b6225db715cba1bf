#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_GOLD_COLUMNS(COLUMN)         \
  COLUMN(idx, Int)                        \
  COLUMN(sort, Int)                       \
  COLUMN(name, RowName)                   \
  COLUMN(icon, String)                    \
  COLUMN(badge_tag, Int)                  \
  COLUMN(badge_worth, Int)                \
  COLUMN(slot_type, String)               \
  COLUMN(cycle_type, Enum<ShopCycleType>) \
  COLUMN(cycle_count, Int)                \
  COLUMN(free_count, Int)                 \
  COLUMN(ad_count, Int)                   \
  COLUMN(cost_type, Enum<ShopCostType>)   \
  COLUMN(price_count, Int)                \
  COLUMN(reward, Int)

// The gold shop: one offer per row. `cycle_count` claims per cycle are free (the first
// `free_count` without an ad), later ones cost `price_count`; every claim grants the ShopReward
// group `reward`, whose first reward is the timed patrol gold shown on the offer. Key: `idx`
// (category Gold); `badge_tag` holds a ShopTagType.
class ShopGold final : public TableDb::TableClass<ShopGold, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopGold, SHOP_GOLD_COLUMNS)
};

}  // namespace Ostrelvane::BGData
