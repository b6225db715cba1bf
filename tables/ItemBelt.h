#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ItemColumns.h"

namespace Ostrelvane::BGData {

#define ITEM_BELT_COLUMNS(COLUMN) ITEM_ARMOUR_COLUMNS(COLUMN, ITEM_OPTIONS_BY_COLUMN)

// One row per belt at one grade, filed under ItemType Belt. Key: `idx`. The columns mean what
// they mean in ItemWeapon; the option columns stand as type and idx pairs, then the open
// flags, then the grades.
class ItemBelt final : public TableDb::TableClass<ItemBelt, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemBelt, ITEM_BELT_COLUMNS, TableDb::Id128{0x4043b88f8158eab1, 0xc125eb598e4985a8})
  static constexpr ItemType ITEM_TYPE = ItemType::Belt;
};

}  // namespace Ostrelvane::BGData
