/*
 * Converts between reward kinds and currencies by shifting whole runs of enum values, with single
 * cases handled afterwards. The two directions cover different sets, so a round trip may not give
 * back the starting value.
 */
#include "data/Reward.h"

namespace Ostrelvane::Data {
namespace {

// Maps a run of consecutive values onto another run, or answers false.
template <typename From, typename To>
bool MapRun(From value, From first, From last, To firstTo, To& out) {
  // The offset within the source run is added to the target's start: first + 2 becomes firstTo +
  // 2. Both enums must therefore list a run in the same order without gaps, or kinds pay the wrong
  // currency. Outside the run, out stays untouched.
  const auto v = static_cast<int32_t>(value);
  if (v < static_cast<int32_t>(first) || v > static_cast<int32_t>(last)) return false;
  out = static_cast<To>(static_cast<int32_t>(firstTo) + v - static_cast<int32_t>(first));
  return true;
}

}  // namespace

CurrencyType Reward::RewardTypeToCurrencyType(RewardType type) noexcept {
  using R = RewardType;
  using C = CurrencyType;
  C out = C::None;
  if (MapRun(type, R::REWARD_GOLD, R::REWARD_REVIVAL_COIN, C::Gold, out)) return out;
  if (MapRun(type, R::REWARD_EXP_GREEN_SMALL, R::REWARD_EXP_YELLOW, C::ExpGreenSmall, out)) return out;
  if (MapRun(type, R::REWARD_SCROLL_RANDOM, R::REWARD_SCROLL_GLOVE, C::ScrollRandom, out)) return out;
  if (MapRun(type, R::REWARD_ELITE_WEAPON_MATERIAL, R::REWARD_LEGEND_BOOTS_MATERIAL, C::EliteWeaponMaterial,
             out))
    return out;
  switch (type) {
    // The timed kinds all collapse into Gold, which converts back to REWARD_GOLD.
    case R::REWARD_GOLD_1H:
    case R::REWARD_GOLD_2H:
    case R::REWARD_GOLD_6H:
    case R::REWARD_GOLD_24H:
      return C::Gold;
    case R::REWARD_DNA:
      return C::Dna;
    case R::REWARD_ITEM_RANDOM:
      return C::ItemRandom;
    default:
      return C::None;
  }
}

RewardType Reward::CurrencyTypeToRewardType(CurrencyType type) noexcept {
  using R = RewardType;
  using C = CurrencyType;
  R out = R::NONE;
  if (MapRun(type, C::Gold, C::RevivalCoin, R::REWARD_GOLD, out)) return out;
  if (MapRun(type, C::ScrollRandom, C::ScrollGlove, R::REWARD_SCROLL_RANDOM, out)) return out;
  if (MapRun(type, C::EliteWeaponMaterial, C::LegendBootsMaterial, R::REWARD_ELITE_WEAPON_MATERIAL, out))
    return out;
  return type == C::ItemRandom ? R::REWARD_ITEM_RANDOM : R::NONE;
}

}  // namespace Ostrelvane::Data
