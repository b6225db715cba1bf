#pragma once
#include <vector>

#include "base/BigInteger.h"
#include "network/server/Data.h"
#include "tables/CurrencyType.h"

namespace Ostrelvane::Network {
class Currency;
}

namespace Ostrelvane::Network::BackendServer {

class User;

// The player's balances, one per row of the design table Currency. TotalGold and TotalGem move
// only with grants and settings of Gold and Gem.
class Currency final : public Data {
 public:
  struct CurrencyInfo {
    CurrencyType type = CurrencyType::None;
    BigInteger value;  // may go below zero: callers check before they write

    void SetValue(const BigInteger& v) { value = v; }
    void AddValue(const BigInteger& v) { value += v; }
    void SubValue(const BigInteger& v) { value -= v; }
    // The answer's record of this line.
    operator Network::Currency() const;  // NOLINT: implicit, an answer's list takes the row
  };

  // The energy of a player who never spent any: it counts as full in the mirror, and no write
  // carries it until a request spends energy.
  static constexpr int32_t UNSPENT_ENERGY = 30;

  Currency();

  [[nodiscard]] std::string GetTableName() const override { return "Currency"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] CurrencyInfo* GetCurrencyInfo(CurrencyType type);
  [[nodiscard]] const CurrencyInfo* GetCurrencyInfo(CurrencyType type) const;
  // Each does nothing for a kind without an entry.
  void SetCurrency(CurrencyType type, const BigInteger& value);
  void AddCurrency(CurrencyType type, const BigInteger& amount);
  void SubCurrency(CurrencyType type, const BigInteger& amount);
  // The one rule that lives in the mirror only, applied once the rows are read: an Energy of 0 or
  // less while the User mirror shows no recharge start counts as UNSPENT_ENERGY. No User mirror:
  // nothing to judge by, nothing changes.
  void ApplyUnspentEnergy(const User* user);

  std::vector<CurrencyInfo> currencies;  // design-table row order; never grows or shrinks

 private:
  // The running total that accompanies Gold and Gem; none for other kinds.
  CurrencyInfo* GetTotal(CurrencyType type);
};

}  // namespace Ostrelvane::Network::BackendServer
