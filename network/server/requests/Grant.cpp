#include "network/server/requests/Grant.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "network/protocol/Payloads.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Reward.h"
#include "platform/tabledb/Enum.h"

namespace Ostrelvane::Network::BackendServer {

bool CurrencyGrant::Add(const Currency& mirror, CurrencyType type, const BigInteger& amount) {
  if (mirror.GetCurrencyInfo(type) == nullptr) return false;
  if (!(amount > BigInteger::Zero)) return true;
  auto it = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.first == type; });
  if (it == _entries.end()) {
    _entries.emplace_back(type, amount);
  } else {
    it->second += amount;
  }
  return true;
}

void CurrencyGrant::AddTo(std::vector<Backend::TransactionValue>& list, const Currency& mirror) const {
  if (_entries.empty() || mirror.inDate().empty()) return;
  Backend::Param param;
  auto put = [&](CurrencyType type, const BigInteger& amount) {
    const Currency::CurrencyInfo* info = mirror.GetCurrencyInfo(type);
    if (info == nullptr) return;
    param.Set(std::string(TableDb::EnumName(type)),
              BackendHelper::ConvertCurrencyParam(*info, info->value + amount));
  };
  for (const auto& [type, amount] : _entries) {
    put(type, amount);
    if (type == CurrencyType::Gold) put(CurrencyType::TotalGold, amount);
    if (type == CurrencyType::Gem) put(CurrencyType::TotalGem, amount);
  }
  list.push_back(Backend::TransactionValue{mirror.GetTableName(), param});
}

void CurrencyGrant::Apply(Currency& mirror, Currencies& syncCurrencies, Rewards& rewards) const {
  for (const auto& [type, amount] : _entries) {
    mirror.AddCurrency(type, amount);
    if (const Currency::CurrencyInfo* info = mirror.GetCurrencyInfo(type))
      syncCurrencies.emplace_back(type, info->value);
    rewards.emplace_back(Reward::CurrencyTypeToRewardType(type), amount);
  }
}

Ostrelvane::Data::DateTime GameTimeOf(const BackendServer& server) {
  return server.GameTime();
}

Ostrelvane::Data::DateTime DailyResetAfter(Ostrelvane::Data::DateTime time) {
  const auto boundary = std::chrono::floor<std::chrono::days>(time) + std::chrono::hours(1);
  return time <= boundary ? boundary : boundary + std::chrono::days(1);
}

}  // namespace Ostrelvane::Network::BackendServer
