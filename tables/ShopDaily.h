#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_DAILY_COLUMNS(COLUMN)      \
  COLUMN(idx, Int)                      \
  COLUMN(sort, Int)                     \
  COLUMN(name, RowName)                 \
  COLUMN(badge_tag, Int)                \
  COLUMN(badge_worth, Int)              \
  COLUMN(slot_type, String)             \
  COLUMN(cost_type, Enum<ShopCostType>) \
  COLUMN(free_count, Int)               \
  COLUMN(ad_count, Int)                 \
  COLUMN(daily_reward_group, Int)

// The slots of the daily shop. Each slot offers one good a day, drawn from the ShopDailyReward
// rows of its `daily_reward_group`; an `Ad` slot gives free claims (some after an ad), any other
// is paid once a day in the good's currency. Key: `idx` (category Daily).
class ShopDaily final : public TableDb::TableClass<ShopDaily, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopDaily, SHOP_DAILY_COLUMNS)
};

}  // namespace Ostrelvane::BGData
