#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ItemColumns.h"

namespace Ostrelvane::BGData {

#define ITEM_GLOVE_COLUMNS(COLUMN) ITEM_ARMOUR_COLUMNS(COLUMN, ITEM_OPTIONS_BY_COLUMN)

// One row per glove at one grade, filed under ItemType Glove. Key: `idx`. The columns mean what
// they mean in ItemWeapon; the option columns stand as type and idx pairs, then the open
// flags, then the grades.
class ItemGlove final : public TableDb::TableClass<ItemGlove, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemGlove, ITEM_GLOVE_COLUMNS, TableDb::Id128{0x436575c413f661b9, 0x92843f5dbbdc408c})
  static constexpr ItemType ITEM_TYPE = ItemType::Glove;
};

}  // namespace Ostrelvane::BGData
