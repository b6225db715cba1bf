#pragma once
#include "tables/CurrencyType.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The two conversions between reward kinds and currency kinds; kinds without a counterpart
// answer None.
class Reward {
 public:
  [[nodiscard]] static CurrencyType RewardTypeToCurrencyType(RewardType type) noexcept;
  [[nodiscard]] static RewardType CurrencyTypeToRewardType(CurrencyType type) noexcept;
};

}  // namespace Ostrelvane::Network::BackendServer
