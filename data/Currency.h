#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "tables/CurrencyType.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Data {

// The player's wallet: one big-integer balance per row of the Currency table, with that
// currency's display data. Balances are what the backend last reported; the response handlers
// store them through SetCurrency and nothing here computes one.
class Currency {
 public:
  class CurrencyInfo {
   public:
    void SetValue(BigInteger v) { value = v; }
    void AddValue(const BigInteger& v) { value = value + v; }
    void SubValue(const BigInteger& v) { value = value - v; }

    CurrencyType type = CurrencyType::None;
    RewardType rewardType = RewardType::NONE;
    std::string name;  // text id
    std::string desc;  // text id
    std::string icon;
    std::string slot;
    bool visible = false;
    int32_t sort = 0;
    BigInteger value = BigInteger::Zero;
  };

  // One entry per table row, balance zero. Called once.
  void Initialize();
  // The entry of that type, or null when the table has no row for it.
  [[nodiscard]] CurrencyInfo* GetCurrencyInfo(CurrencyType type) noexcept;
  [[nodiscard]] const CurrencyInfo* GetCurrencyInfo(CurrencyType type) const noexcept;
  // The entry the reward kind pays into (Reward::RewardTypeToCurrencyType), or null.
  [[nodiscard]] const CurrencyInfo* GetCurrencyInfo(RewardType type) const noexcept;
  // Stores a balance; Gold and Gem first raise their running totals to it when it is not below
  // them, so the totals never fall. Ignored for a type without an entry.
  void SetCurrency(CurrencyType type, const BigInteger& value);
  // The 18 upgrade materials, 21 to 38 in order; a new list each call.
  [[nodiscard]] static std::vector<CurrencyType> GetMaterialTypes();

  [[nodiscard]] const std::map<CurrencyType, CurrencyInfo>& currencyInfos() const noexcept {
    return _currencyInfos;
  }

 private:
  std::map<CurrencyType, CurrencyInfo> _currencyInfos;
};

}  // namespace Ostrelvane::Data
