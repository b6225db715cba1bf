#pragma once
#include <array>
#include <utility>

#include "tables/CurrencyType.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

// The currency in which the server's requests pay or charge a reward kind: gold (also the 2, 6
// and 24 hour gold), gems, energy, the keys, revival coins, DNA and the seven scroll kinds.
// Every other kind (the 1 hour gold, experience, materials, equipment, boosts...) is paid in
// none. The two enumerations order the scrolls differently, so this is an explicit table.
inline constexpr std::array<std::pair<RewardType, CurrencyType>, 18> PAID_CURRENCIES = {{
    {RewardType::REWARD_GOLD, CurrencyType::Gold},
    {RewardType::REWARD_GEM, CurrencyType::Gem},
    {RewardType::REWARD_ENERGY, CurrencyType::Energy},
    {RewardType::REWARD_KEY, CurrencyType::Key},
    {RewardType::REWARD_GOLDKEY, CurrencyType::GoldKey},
    {RewardType::REWARD_KEY_S, CurrencyType::SKey},
    {RewardType::REWARD_REVIVAL_COIN, CurrencyType::RevivalCoin},
    {RewardType::REWARD_GOLD_2H, CurrencyType::Gold},
    {RewardType::REWARD_GOLD_6H, CurrencyType::Gold},
    {RewardType::REWARD_GOLD_24H, CurrencyType::Gold},
    {RewardType::REWARD_DNA, CurrencyType::Dna},
    {RewardType::REWARD_SCROLL_RANDOM, CurrencyType::ScrollRandom},
    {RewardType::REWARD_SCROLL_WEAPON, CurrencyType::ScrollWeapon},
    {RewardType::REWARD_SCROLL_ARMOR, CurrencyType::ScrollArmor},
    {RewardType::REWARD_SCROLL_AMULET, CurrencyType::ScrollAmulet},
    {RewardType::REWARD_SCROLL_BELT, CurrencyType::ScrollBelt},
    {RewardType::REWARD_SCROLL_BOOTS, CurrencyType::ScrollBoots},
    {RewardType::REWARD_SCROLL_GLOVE, CurrencyType::ScrollGlove},
}};

[[nodiscard]] constexpr CurrencyType PaidCurrencyOf(RewardType reward) noexcept {
  for (const auto& [kind, currency] : PAID_CURRENCIES) {
    if (kind == reward) return currency;
  }
  return CurrencyType::None;
}

}  // namespace Ostrelvane::BGData
