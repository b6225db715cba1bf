#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define DROP_ITEM_COLUMNS(COLUMN)       \
  COLUMN(name, RowName)                 \
  COLUMN(reward_type, Enum<RewardType>) \
  COLUMN(value, Int)                    \
  COLUMN(resource_name, String)         \
  COLUMN(size, Float)

// What each kind of drop object looks like in battle and what it carries. Key: `reward_type`.
class DropItem final : public TableDb::TableClass<DropItem, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(DropItem, DROP_ITEM_COLUMNS)
};

}  // namespace Ostrelvane::BGData
