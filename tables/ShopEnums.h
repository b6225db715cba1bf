#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// Enumerations of the shop tables (stored as their integers).

// The list an offer belongs to; requests name an offer by its category and idx.
// clang-format off
#define SHOP_CATEGORY_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Gem, 1) \
  M(Gold, 2) \
  M(Daily, 3) \
  M(Package, 4) \
  M(Supply, 5) \
  M(Pass, 6) \
  M(FirstPayment, 7) \
  M(ChapterPackage, 8) \
  M(NeedPackage, 9) \
  M(MonthlyPackage, 10) \
  M(Periodic, 11)
// clang-format on
TABLEDB_ENUM(ShopCategoryType, SHOP_CATEGORY_TYPE_MEMBERS)

// How an offer is paid. Gem to SKey are paid in the CurrencyType of the same name; the others name
// no currency.
// clang-format off
#define SHOP_COST_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Free, 1) \
  M(Cash, 2) \
  M(Gem, 3) \
  M(Gold, 4) \
  M(Key, 5) \
  M(GoldKey, 6) \
  M(SKey, 7) \
  M(Ad, 8)
// clang-format on
TABLEDB_ENUM(ShopCostType, SHOP_COST_TYPE_MEMBERS)

// A limit or repurchase cycle; each value is its length in days.
#define SHOP_CYCLE_TYPE_MEMBERS(M) M(None, 0) M(Daily, 1) M(Weekly, 7) M(Monthly, 30) M(Infinity, 2147483647)
TABLEDB_ENUM(ShopCycleType, SHOP_CYCLE_TYPE_MEMBERS)

// The badge tag of an offer or pass (the tables store it in int columns).
#define SHOP_TAG_TYPE_MEMBERS(M) M(None, 0) M(Hot, 1) M(Discount, 2) M(New, 4)
TABLEDB_ENUM(ShopTagType, SHOP_TAG_TYPE_MEMBERS)

// The supply box a purchase option belongs to.
// clang-format off
#define SHOP_SUPPLY_CATEGORY_TYPE_MEMBERS(M) \
  M(Supplies, 0) \
  M(SuppliesElite, 1) \
  M(LargeSupplies, 2) \
  M(SpecialSupplies, 3) \
  M(SpecialSuppliesEvent, 4)
// clang-format on
TABLEDB_ENUM(ShopSupplyCategoryType, SHOP_SUPPLY_CATEGORY_TYPE_MEMBERS)

// The draw groups of a supply option: the normal draw and up to three guarantees.
#define SHOP_SUPPLY_GACHA_TYPE_MEMBERS(M) M(Normal, 0) M(Confirm01, 1) M(Confirm02, 2) M(Confirm03, 3)
TABLEDB_ENUM(ShopSupplyGachaType, SHOP_SUPPLY_GACHA_TYPE_MEMBERS)

#define SHOP_PASS_TYPE_MEMBERS(M) M(GROWTH_PASS, 0)
TABLEDB_ENUM(ShopPassType, SHOP_PASS_TYPE_MEMBERS)

#define SHOP_MONTHLY_PACKAGE_TYPE_MEMBERS(M) M(None, 0)
TABLEDB_ENUM(ShopMonthlyPackageType, SHOP_MONTHLY_PACKAGE_TYPE_MEMBERS)
