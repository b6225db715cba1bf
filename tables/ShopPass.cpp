#include "tables/ShopPass.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// The growth fund's paid track opens with the growth pass; without one it stays closed for ever.
void CheckGrowthPass(TableDb::CheckReport& report) {
  Checks::RequireRow<ShopPass>(
      report, [](ShopPass& r) { return r.type() == ShopPassType::GROWTH_PASS; },
      "no pass is the growth pass");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopPass::Names::idx});
  rules.AddCheck(&CheckGrowthPass);
}

}  // namespace

TABLEDB_REGISTER(ShopPass, &Rules);

}  // namespace Ostrelvane::BGData
