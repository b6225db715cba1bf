#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ItemColumns.h"

namespace Ostrelvane::BGData {

#define ITEM_AMULET_COLUMNS(COLUMN) ITEM_ARMOUR_COLUMNS(COLUMN, ITEM_OPTIONS_BY_SLOT)

// One row per amulet at one grade, filed under ItemType Amulet. Key: `idx`. The columns mean what
// they mean in ItemWeapon; the option columns stand slot by slot (type, idx, open), then
// the grades.
class ItemAmulet final : public TableDb::TableClass<ItemAmulet, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemAmulet, ITEM_AMULET_COLUMNS, TableDb::Id128{0x417b553258b4e96c, 0x24bdc65933f38b89})
  static constexpr ItemType ITEM_TYPE = ItemType::Amulet;
};

}  // namespace Ostrelvane::BGData
