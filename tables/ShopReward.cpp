#include "tables/ShopReward.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// A negative amount would take currency from the player.
void CheckCounts(TableDb::CheckReport& report) {
  ShopReward::ForEachEntity([&](ShopReward& row) {
    if (row.reward_count() < 0)
      report.Error(row, ShopReward::Names::reward_count, "a reward cannot be negative");
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddCheck(&CheckCounts);
  // The line's label; a monthly package shows it as a format of the count.
  rules.AddCheck(&TextIds::Check<ShopReward, ShopReward::Names::name>);
}

}  // namespace

TABLEDB_REGISTER(ShopReward, &Rules);

}  // namespace Ostrelvane::BGData
