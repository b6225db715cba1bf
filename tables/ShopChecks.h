#pragma once
// Rules shared by the shop tables.
#include <cstdint>

#include "platform/tabledb/Schema.h"

namespace Ostrelvane::BGData::ShopChecks {

// The offers that the game names by the constants of the same names.
inline constexpr int32_t TUTORIAL_DAITLY_SHOP_SLOT_IDX = 402003;
inline constexpr int32_t TUTORIAL_DAITLY_SHOP_REWARD_IDX = 420000;
inline constexpr int32_t NEED_PACKAGE_IDX = 405000;
inline constexpr int32_t MONTHLY_PACKAGE_IDX = 406000;
inline constexpr int32_t PREMIUM_MONTHLY_PACKAGE_IDX = 406001;
inline constexpr int32_t ADSKIP_PACKAGE_IDX = 407000;

// The player's state of an offer is stored under its idx alone, so an idx names one offer across
// ShopGem, ShopGold, ShopDaily, ShopPackage, ShopSupply, ShopPeriodic and ShopPass. Reports each
// idx that an earlier row of these tables (in that order) already has.
void CheckIdxAcrossTables(TableDb::CheckReport& report);

// Declares that `column` of `table` names a non-empty ShopReward group.
void AddRewardGroup(TableDb::TableRules& rules, std::string_view column);

}  // namespace Ostrelvane::BGData::ShopChecks
