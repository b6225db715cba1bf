#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// The player's currencies and stackable materials. Materials run weapon, armor, amulet, belt,
// glove, boots within each grade; scrolls run weapon, armor, amulet, belt, boots, glove.
// clang-format off
#define CURRENCY_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Gold, 1) \
  M(Gem, 2) \
  M(Energy, 3) \
  M(Key, 4) \
  M(GoldKey, 5) \
  M(SKey, 6) \
  M(RevivalCoin, 7) \
  M(ExpGreenSmall, 8) \
  M(ExpGreen, 9) \
  M(ExpBlue, 10) \
  M(ExpYellow, 11) \
  M(Dna, 12) \
  M(ItemRandom, 13) \
  M(ScrollRandom, 14) \
  M(ScrollWeapon, 15) \
  M(ScrollArmor, 16) \
  M(ScrollAmulet, 17) \
  M(ScrollBelt, 18) \
  M(ScrollBoots, 19) \
  M(ScrollGlove, 20) \
  M(EliteWeaponMaterial, 21) \
  M(EliteArmorMaterial, 22) \
  M(EliteAmuletMaterial, 23) \
  M(EliteBeltMaterial, 24) \
  M(EliteGloveMaterial, 25) \
  M(EliteBootsMaterial, 26) \
  M(EpicWeaponMaterial, 27) \
  M(EpicArmorMaterial, 28) \
  M(EpicAmuletMaterial, 29) \
  M(EpicBeltMaterial, 30) \
  M(EpicGloveMaterial, 31) \
  M(EpicBootsMaterial, 32) \
  M(LegendWeaponMaterial, 33) \
  M(LegendArmorMaterial, 34) \
  M(LegendAmuletMaterial, 35) \
  M(LegendBeltMaterial, 36) \
  M(LegendGloveMaterial, 37) \
  M(LegendBootsMaterial, 38) \
  M(TotalGold, 39) \
  M(TotalGem, 40)
// clang-format on
TABLEDB_ENUM(CurrencyType, CURRENCY_TYPE_MEMBERS)
