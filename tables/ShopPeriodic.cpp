/*
 * Registers the periodic shop's rules: idx as the key, reward as a reward group, and a text check
 * on the names.
 */
#include "tables/ShopPeriodic.h"

#include "tables/ShopChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopPeriodic::Names::idx});
  ShopChecks::AddRewardGroup(rules, ShopPeriodic::Names::reward);
  rules.AddCheck(&TextIds::Check<ShopPeriodic, ShopPeriodic::Names::name>);
}

}  // namespace

TABLEDB_REGISTER(ShopPeriodic, &Rules);

}  // namespace Ostrelvane::BGData
