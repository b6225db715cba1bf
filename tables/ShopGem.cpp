#include "tables/ShopGem.h"

#include "tables/ShopChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopGem::Names::idx});
  ShopChecks::AddRewardGroup(rules, ShopGem::Names::reward);
  rules.AddCheck(&TextIds::Check<ShopGem, ShopGem::Names::name>);
  // Run once, here, for all the shop tables.
  rules.AddCheck(&ShopChecks::CheckIdxAcrossTables);
}

}  // namespace

TABLEDB_REGISTER(ShopGem, &Rules);

}  // namespace Ostrelvane::BGData
