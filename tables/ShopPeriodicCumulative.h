#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define SHOP_PERIODIC_CUMULATIVE_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                          \
  COLUMN(day, Int)                               \
  COLUMN(reward_idx, Int)

// The steps of the periodic shop's cumulative track, in ascending `day`: once the player's count
// of days with a priced periodic purchase reaches `day`, the ShopReward group `reward_idx` can be
// taken. Key: `day`.
class ShopPeriodicCumulative final
    : public TableDb::TableClass<ShopPeriodicCumulative, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopPeriodicCumulative, SHOP_PERIODIC_CUMULATIVE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
