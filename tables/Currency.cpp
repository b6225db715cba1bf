#include "tables/Currency.h"

#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// Storing a new gold or gem balance also raises its running total, which needs its row.
void CheckTotals(TableDb::CheckReport& report) {
  for (CurrencyType total : {CurrencyType::TotalGold, CurrencyType::TotalGem}) {
    Checks::RequireRow<Currency>(
        report, [&](Currency& r) { return r.currency_type() == total; },
        fmt::format("{} has no row", Checks::Describe(total)));
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({Currency::Names::currency_type});
  rules.AddCheck(&CheckTotals);
  rules.AddCheck(&TextIds::Check<Currency, Currency::Names::name, Currency::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(Currency, &Rules);

}  // namespace Ostrelvane::BGData
