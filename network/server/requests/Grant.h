#pragma once
#include <utility>
#include <vector>

#include "base/BigInteger.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendServer.h"
#include "network/server/Currency.h"
#include "platform/backend/Client.h"
#include "tables/CurrencyType.h"

namespace Ostrelvane::Network::BackendServer {

// The currencies one request grants, gathered per kind so that each column is written once, from
// the mirror's value before the request. The mirror changes only in Apply, after the backend
// confirmed the write.
class CurrencyGrant {
 public:
  // False when the mirror has no row of the kind. A non-positive amount grants nothing.
  [[nodiscard]] bool Add(const Currency& mirror, CurrencyType type, const BigInteger& amount);
  [[nodiscard]] bool Empty() const noexcept { return _entries.empty(); }
  // The currency row's update (with TotalGold and TotalGem beside Gold and Gem), when it has columns.
  void AddTo(std::vector<Backend::TransactionValue>& list, const Currency& mirror) const;
  // Adds every entry to the mirror and reports each kind's new total and the granted amount.
  void Apply(Currency& mirror, Currencies& syncCurrencies, Rewards& rewards) const;
  [[nodiscard]] const std::vector<std::pair<CurrencyType, BigInteger>>& entries() const noexcept {
    return _entries;
  }

 private:
  std::vector<std::pair<CurrencyType, BigInteger>> _entries;  // in the order first met
};

// The game time the handler judges by; never a time the request carries.
[[nodiscard]] Ostrelvane::Data::DateTime GameTimeOf(const BackendServer& server);
// The first 01:00 UTC boundary at or after `time`.
[[nodiscard]] Ostrelvane::Data::DateTime DailyResetAfter(Ostrelvane::Data::DateTime time);

}  // namespace Ostrelvane::Network::BackendServer
