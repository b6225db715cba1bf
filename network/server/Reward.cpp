/*
 * Converts between reward kinds and currency kinds, one way through the PaidCurrencyOf lookup and
 * the other by shifting a value along matching enum ranges.
 */
#include "network/server/Reward.h"

#include <cstdint>

#include "tables/PaidCurrency.h"

namespace Ostrelvane::Network::BackendServer {

CurrencyType Reward::RewardTypeToCurrencyType(RewardType type) noexcept {
  return BGData::PaidCurrencyOf(type);
}

RewardType Reward::CurrencyTypeToRewardType(CurrencyType type) noexcept {
  const auto value = static_cast<int32_t>(type);
  // Contiguous ranges of currency kinds map onto contiguous ranges of reward kinds.
  struct Range {
    CurrencyType first, last;
    RewardType to;
  };
  // Both ends are inclusive, and the enumerators must run in the same order on both sides: a kind
  // inserted into just one of the enums would shift the matches after it.
  static constexpr Range RANGES[] = {
      {CurrencyType::Gold, CurrencyType::RevivalCoin, RewardType::REWARD_GOLD},
      {CurrencyType::Dna, CurrencyType::Dna, RewardType::REWARD_DNA},
      {CurrencyType::ItemRandom, CurrencyType::ItemRandom, RewardType::REWARD_ITEM_RANDOM},
      {CurrencyType::ScrollRandom, CurrencyType::ScrollGlove, RewardType::REWARD_SCROLL_RANDOM},
      {CurrencyType::EliteWeaponMaterial, CurrencyType::LegendBootsMaterial,
       RewardType::REWARD_ELITE_WEAPON_MATERIAL},
  };
  for (const auto& r : RANGES) {
    const auto first = static_cast<int32_t>(r.first);
    // The offset carries over: a value two past Gold gives the kind two past REWARD_GOLD.
    if (value >= first && value <= static_cast<int32_t>(r.last))
      return static_cast<RewardType>(static_cast<int32_t>(r.to) + value - first);
  }
  return RewardType::NONE;
}

}  // namespace Ostrelvane::Network::BackendServer
