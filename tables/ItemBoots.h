#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ItemColumns.h"

namespace Ostrelvane::BGData {

#define ITEM_BOOTS_COLUMNS(COLUMN) ITEM_ARMOUR_COLUMNS(COLUMN, ITEM_OPTIONS_BY_COLUMN)

// One row per boots at one grade, filed under ItemType Boots. Key: `idx`. The columns mean what
// they mean in ItemWeapon; the option columns stand as type and idx pairs, then the open
// flags, then the grades.
class ItemBoots final : public TableDb::TableClass<ItemBoots, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemBoots, ITEM_BOOTS_COLUMNS, TableDb::Id128{0x4780388988acc5fd, 0x1d70930bc86b07b1})
  static constexpr ItemType ITEM_TYPE = ItemType::Boots;
};

}  // namespace Ostrelvane::BGData
