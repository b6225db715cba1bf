/*
 * Holds the balances in memory: the constructor makes a zero entry per design row, SetData
 * overwrites the entries the backend row names, and later changes find their entry by kind. A kind
 * without a design row has no entry, so setting, adding or subtracting it does nothing. Nothing
 * here checks that a balance covers a cost.
 */
#include "network/server/Currency.h"

#include "network/protocol/Payloads.h"
#include "network/server/User.h"
#include "tables/Currency.h"

namespace Ostrelvane::Network::BackendServer {

Currency::Currency() {
  BGData::Currency::ForEachEntity([&](BGData::Currency& row) {
    currencies.push_back({row.currency_type(), BigInteger::Zero});
  });
}

void Currency::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  for (auto& info : currencies) {
    const std::string name(TableDb::EnumName(info.type));
    auto it = row.find(name);
    // The column is named after the enum value and holds an object; a missing or differently
    // shaped column leaves the balance as it was.
    if (it == row.end() || !it->is_object()) continue;
    // An empty "value" keeps the amount, as an absent one does.
    if (ReadText(*it, "value", std::string()).empty()) continue;
    info.value = ReadAmount(*it, "value", info.value);
  }
}

Currency::CurrencyInfo* Currency::GetCurrencyInfo(CurrencyType type) {
  for (auto& info : currencies)
    if (info.type == type) return &info;
  return nullptr;
}

const Currency::CurrencyInfo* Currency::GetCurrencyInfo(CurrencyType type) const {
  return const_cast<Currency*>(this)->GetCurrencyInfo(type);
}

namespace {
CurrencyType TotalOf(CurrencyType type) {
  if (type == CurrencyType::Gold) return CurrencyType::TotalGold;
  if (type == CurrencyType::Gem) return CurrencyType::TotalGem;
  return CurrencyType::None;
}
}  // namespace

Currency::CurrencyInfo* Currency::GetTotal(CurrencyType type) {
  const CurrencyType total = TotalOf(type);
  return total == CurrencyType::None ? nullptr : GetCurrencyInfo(total);
}

void Currency::SetCurrency(CurrencyType type, const BigInteger& value) {
  CurrencyInfo* info = GetCurrencyInfo(type);
  if (info == nullptr) return;
  // The running total is raised, never lowered: with a total of 500, setting Gold to 700 makes
  // both 700, while setting it to 300 leaves the total at 500.
  if (CurrencyInfo* total = GetTotal(type); total != nullptr && value >= total->value) total->SetValue(value);
  info->SetValue(value);
}

void Currency::AddCurrency(CurrencyType type, const BigInteger& amount) {
  CurrencyInfo* info = GetCurrencyInfo(type);
  if (info == nullptr) return;
  // A negative amount lowers the balance alone, so the running total counts gains only.
  if (amount > BigInteger::Zero) {
    if (CurrencyInfo* total = GetTotal(type)) total->AddValue(amount);
  }
  info->AddValue(amount);
}

void Currency::SubCurrency(CurrencyType type, const BigInteger& amount) {
  if (CurrencyInfo* info = GetCurrencyInfo(type)) info->SubValue(amount);
}

Currency::CurrencyInfo::operator Network::Currency() const {
  return {type, value};
}

void Currency::ApplyUnspentEnergy(const User* user) {
  // Once a recharge start is recorded, an Energy of 0 counts as really spent and stays 0.
  if (user == nullptr || user->energeRechargeStartTime != Ostrelvane::Data::NEVER) return;
  for (auto& info : currencies)
    if (info.type == CurrencyType::Energy && info.value <= BigInteger::Zero) info.SetValue(UNSPENT_ENERGY);
}

}  // namespace Ostrelvane::Network::BackendServer
