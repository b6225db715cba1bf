#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ItemColumns.h"

namespace Ostrelvane::BGData {

#define ITEM_ARMOR_COLUMNS(COLUMN) ITEM_ARMOUR_COLUMNS(COLUMN, ITEM_OPTIONS_BY_COLUMN)

// One row per armor at one grade, filed under ItemType Armor. Key: `idx`. The columns mean what
// they mean in ItemWeapon; the option columns stand as type and idx pairs, then the open
// flags, then the grades.
class ItemArmor final : public TableDb::TableClass<ItemArmor, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemArmor, ITEM_ARMOR_COLUMNS, TableDb::Id128{0x4ade56226e62c128, 0x419cf632092c4781})
  static constexpr ItemType ITEM_TYPE = ItemType::Armor;
};

}  // namespace Ostrelvane::BGData
