#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// The screen a shortcut button opens.
// clang-format off
#define LINK_TYPE_MEMBERS(M) \
  M(NONE, 0) \
  M(LINK_SHOP_GOLD, 1) \
  M(LINK_SHOP_GEM, 2) \
  M(LINK_SHOP_SUPPLY, 3) \
  M(LINK_SHOP_PACKAGE, 4) \
  M(LINK_ENERGY_RECHARGE, 5) \
  M(LINK_SHOP_DAILY, 6) \
  M(LINK_CHALLENGE, 7) \
  M(LINK_LOBBY, 8) \
  M(LINK_DNA, 9) \
  M(LINK_ITEM, 10)
// clang-format on
TABLEDB_ENUM(LinkType, LINK_TYPE_MEMBERS)
