#pragma once
#include <vector>

#include "core/base/BigInteger.h"
#include "network/server/Data.h"
#include "tables/CurrencyType.h"

namespace Ostrelvane::Network::BackendServer {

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
  };

  Currency();

  [[nodiscard]] std::string GetTableName() const override { return "Currency"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] CurrencyInfo* GetCurrencyInfo(CurrencyType type);
  [[nodiscard]] const CurrencyInfo* GetCurrencyInfo(CurrencyType type) const;
  // Each does nothing for a kind without an entry.
  void SetCurrency(CurrencyType type, const BigInteger& value);
  void AddCurrency(CurrencyType type, const BigInteger& amount);
  void SubCurrency(CurrencyType type, const BigInteger& amount);

  std::vector<CurrencyInfo> currencies;  // design-table row order; never grows or shrinks

 private:
  // The running total that accompanies Gold and Gem; none for other kinds.
  CurrencyInfo* GetTotal(CurrencyType type);
};

}  // namespace Ostrelvane::Network::BackendServer
