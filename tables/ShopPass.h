#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_PASS_COLUMNS(COLUMN)  \
  COLUMN(name, RowName)            \
  COLUMN(idx, Int)                 \
  COLUMN(type, Enum<ShopPassType>) \
  COLUMN(badge_tag, Int)

// The passes, one-time purchases; the growth pass opens the paid track of the growth fund. Key:
// `idx`; `badge_tag` holds a ShopTagType.
class ShopPass final : public TableDb::TableClass<ShopPass, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopPass, SHOP_PASS_COLUMNS)
};

}  // namespace Ostrelvane::BGData
