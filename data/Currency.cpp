/*
 * Keeps the wallet's balances in a map built from the Currency table, and looks entries up by
 * currency or by reward kind. SetCurrency is where the running totals follow Gold and Gem; a value
 * written straight into an entry leaves them behind.
 */
#include "data/Currency.h"

#include "data/Reward.h"
#include "platform/engine/Log.h"
#include "tables/Currency.h"

namespace Ostrelvane::Data {

void Currency::Initialize() {
  BGData::Currency::ForEachEntity([&](BGData::Currency& row) {
    // For a type that appears twice, the first row stays.
    _currencyInfos.try_emplace(
        row.currency_type(),
        CurrencyInfo{row.currency_type(), row.reward_type(), row.name(), row.desc(), row.icon(),
                     row.slot_icon(), row.visible(), row.sort(), BigInteger::Zero});
  });
}

Currency::CurrencyInfo* Currency::GetCurrencyInfo(CurrencyType type) noexcept {
  auto it = _currencyInfos.find(type);
  return it != _currencyInfos.end() ? &it->second : nullptr;
}

const Currency::CurrencyInfo* Currency::GetCurrencyInfo(CurrencyType type) const noexcept {
  auto it = _currencyInfos.find(type);
  return it != _currencyInfos.end() ? &it->second : nullptr;
}

const Currency::CurrencyInfo* Currency::GetCurrencyInfo(RewardType type) const noexcept {
  const CurrencyType currency = Reward::RewardTypeToCurrencyType(type);
  return currency == CurrencyType::None ? nullptr : GetCurrencyInfo(currency);
}

void Currency::SetCurrency(CurrencyType type, const BigInteger& value) {
  CurrencyInfo* info = GetCurrencyInfo(type);
  if (info == nullptr) return;
  if (type == CurrencyType::Gold || type == CurrencyType::Gem) {
    const CurrencyType totalType =
        type == CurrencyType::Gold ? CurrencyType::TotalGold : CurrencyType::TotalGem;
    if (CurrencyInfo* total = GetCurrencyInfo(totalType)) {
      // The total is the highest balance stored, not a sum of earnings: from 500, storing 700
      // raises it to 700, and storing 300 afterwards leaves it there. A call for TotalGold or
      // TotalGem itself skips this branch and stores the value as given.
      if (value >= total->value) total->value = value;
    } else {
      Engine::Log::Error("Data", "the wallet has no running total for currency {}",
                         static_cast<int32_t>(type));
    }
  }
  info->value = value;
}

std::vector<CurrencyType> Currency::GetMaterialTypes() {
  std::vector<CurrencyType> types;
  // Stepping through the numbers relies on the material enumerators being consecutive; one
  // inserted between these two ends would join the list.
  for (auto t = static_cast<int32_t>(CurrencyType::EliteWeaponMaterial);
       t <= static_cast<int32_t>(CurrencyType::LegendBootsMaterial); ++t) {
    types.push_back(static_cast<CurrencyType>(t));
  }
  return types;
}

}  // namespace Ostrelvane::Data
