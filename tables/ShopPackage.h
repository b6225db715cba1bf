#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::BGData {

#define SHOP_PACKAGE_COLUMNS(COLUMN)                         \
  COLUMN(idx, Int)                                           \
  COLUMN(unlock_chapter, Int)                                \
  COLUMN(name, RowName)                                      \
  COLUMN(icon, String)                                       \
  COLUMN(type, Enum<ShopCategoryType>)                       \
  COLUMN(monthly_package_type, Enum<ShopMonthlyPackageType>) \
  COLUMN(cycle_type, Enum<ShopCycleType>)                    \
  COLUMN(badge_tag, Int)                                     \
  COLUMN(badge_worth, Int)                                   \
  COLUMN(slot_type, String)                                  \
  COLUMN(cost_type, Enum<ShopCostType>)                      \
  COLUMN(reward_group, Int)

// The packages: bundles listed under the package category `type`, offered from `unlock_chapter`,
// granting the ShopReward group `reward_group`. Key: `idx`; `badge_tag` holds a ShopTagType.
class ShopPackage final : public TableDb::TableClass<ShopPackage, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ShopPackage, SHOP_PACKAGE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
