#pragma once
#include <cstdint>
#include <string>

#include "base/BigInteger.h"
#include "tables/CurrencyType.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Data {

// One reward to grant or to show: a kind, an optional table index and a big-integer count. A
// value: made, handed on, read, dropped.
class Reward {
 public:
  Reward() = default;
  Reward(RewardType type, BigInteger count) : type(type), count(count) {}
  Reward(RewardType type, BigInteger count, std::string icon, std::string slot)
      : type(type), count(count), icon(std::move(icon)), slot(std::move(slot)) {}
  Reward(RewardType type, BigInteger count, std::string icon, std::string slot, int32_t idx)
      : type(type), idx(idx), count(count), icon(std::move(icon)), slot(std::move(slot)) {}
  Reward(RewardType type, int32_t idx, BigInteger count) : type(type), idx(idx), count(count) {}
  Reward(RewardType type, bool isBox, int32_t idx, BigInteger count)
      : type(type), isBox(isBox), idx(idx), count(count) {}

  // The currency a reward kind pays into; None for kinds that are no currency. The 1-hour gold
  // reward pays gold like the longer ones, and the experience potions their own currencies, so
  // that rows granting them grant something.
  [[nodiscard]] static CurrencyType RewardTypeToCurrencyType(RewardType type) noexcept;
  // The reward kind that grants a currency; NONE for the potions, Dna and the two totals. Not the
  // inverse of the forward conversion.
  [[nodiscard]] static RewardType CurrencyTypeToRewardType(CurrencyType type) noexcept;

  int32_t group = 0;   // reward group of the row it came from
  int32_t rarity = 0;  // weight of that row in a random pick
  RewardType type = RewardType::NONE;
  bool isBox = false;
  int32_t idx = 0;  // for equipment, the item's table index
  BigInteger count = BigInteger::Zero;
  std::string icon;
  std::string slot;
  std::string name;
};

}  // namespace Ostrelvane::Data
