#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_GEM_COLUMNS(COLUMN)        \
  COLUMN(idx, Int)                      \
  COLUMN(sort, Int)                     \
  COLUMN(name, RowName)                 \
  COLUMN(icon, String)                  \
  COLUMN(badge_tag, Int)                \
  COLUMN(badge_worth, Int)              \
  COLUMN(slot_type, String)             \
  COLUMN(cost_type, Enum<ShopCostType>) \
  COLUMN(reward, Int)

// The gem shop: one offer per row, granting the ShopReward group `reward` (its currencies doubled
// on the first purchase). Key: `idx` (category Gem); `badge_tag` holds a ShopTagType.
class ShopGem final : public TableDb::TableClass<ShopGem, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopGem, SHOP_GEM_COLUMNS)
};

}  // namespace Ostrelvane::BGData
