#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define ITEM_LEVEL_COLUMNS(COLUMN)    \
  COLUMN(name, RowName)               \
  COLUMN(group_idx, Int)              \
  COLUMN(level, Int)                  \
  COLUMN(gold, Int)                   \
  COLUMN(item_type, Enum<RewardType>) \
  COLUMN(item_count, Int)

// The level steps of equipment. Key: `group_idx` (an item's `level_item_group`) and `level`: the
// row prices the step from `level` - 1 to `level` in gold and `item_count` of the material
// `item_type`, and gives both back when the step is refunded.
class ItemLevel final : public TableDb::TableClass<ItemLevel, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemLevel, ITEM_LEVEL_COLUMNS, TableDb::Id128{0x4988f4092ed19866, 0x4f62528b12c1c990})
};

}  // namespace Ostrelvane::BGData
