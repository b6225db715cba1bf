#include "tables/ShopReward.h"

namespace Ostrelvane::BGData {
namespace {

// A negative amount would take currency from the player.
void CheckCounts(TableDb::CheckReport& report) {
  ShopReward::ForEachEntity([&](ShopReward& row) {
    if (row.reward_count() < 0) report.Error(row, ShopReward::Names::reward_count, "a reward cannot be negative");
  });
}

void Rules(TableDb::TableRules& rules) { rules.AddCheck(&CheckCounts); }

}  // namespace

TABLEDB_REGISTER(ShopReward, &Rules);

}  // namespace Ostrelvane::BGData
