#include "network/server/Reward.h"

#include <cstdint>

namespace Ostrelvane::Network::BackendServer {

CurrencyType Reward::RewardTypeToCurrencyType(RewardType type) noexcept {
  switch (type) {
    case RewardType::REWARD_GOLD:
    case RewardType::REWARD_GOLD_2H:
    case RewardType::REWARD_GOLD_6H:
    case RewardType::REWARD_GOLD_24H:
      return CurrencyType::Gold;
    case RewardType::REWARD_GEM:
      return CurrencyType::Gem;
    case RewardType::REWARD_ENERGY:
      return CurrencyType::Energy;
    case RewardType::REWARD_KEY:
      return CurrencyType::Key;
    case RewardType::REWARD_GOLDKEY:
      return CurrencyType::GoldKey;
    case RewardType::REWARD_KEY_S:
      return CurrencyType::SKey;
    case RewardType::REWARD_REVIVAL_COIN:
      return CurrencyType::RevivalCoin;
    case RewardType::REWARD_DNA:
      return CurrencyType::Dna;
    default:
      break;
  }
  const auto value = static_cast<int32_t>(type);
  const auto first = static_cast<int32_t>(RewardType::REWARD_SCROLL_RANDOM);
  if (value >= first && value <= static_cast<int32_t>(RewardType::REWARD_SCROLL_GLOVE))
    return static_cast<CurrencyType>(static_cast<int32_t>(CurrencyType::ScrollRandom) + value - first);
  return CurrencyType::None;
}

RewardType Reward::CurrencyTypeToRewardType(CurrencyType type) noexcept {
  const auto value = static_cast<int32_t>(type);
  // Contiguous ranges of currency kinds map onto contiguous ranges of reward kinds.
  struct Range {
    CurrencyType first, last;
    RewardType to;
  };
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
    if (value >= first && value <= static_cast<int32_t>(r.last))
      return static_cast<RewardType>(static_cast<int32_t>(r.to) + value - first);
  }
  return RewardType::NONE;
}

}  // namespace Ostrelvane::Network::BackendServer
