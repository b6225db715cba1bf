#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_PERIODIC_COLUMNS(COLUMN)     \
  COLUMN(name, RowName)                   \
  COLUMN(idx, Int)                        \
  COLUMN(sort, Int)                       \
  COLUMN(cost_type, Enum<ShopCostType>)   \
  COLUMN(cycle_type, Enum<ShopCycleType>) \
  COLUMN(purchase_count, Int)             \
  COLUMN(reward, Int)

// The periodic shop: offers bought once between two daily resets, granting the ShopReward group
// `reward`; a priced (not `Ad`) purchase also advances the cumulative track. Key: `idx`
// (category Periodic).
class ShopPeriodic final : public TableDb::TableClass<ShopPeriodic, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopPeriodic, SHOP_PERIODIC_COLUMNS)
};

}  // namespace Ostrelvane::BGData
