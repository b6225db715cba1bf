#include "tables/ShopPeriodicCumulative.h"

#include "tables/ShopChecks.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// The track lists its steps in row order and taking a step counts every smaller day as taken.
void CheckOrder(TableDb::CheckReport& report) {
  int32_t last = 0;
  ShopPeriodicCumulative::ForEachEntity([&](ShopPeriodicCumulative& row) {
    if (row.day() <= last) {
      report.Error(
          row, ShopPeriodicCumulative::Names::day,
          fmt::format("day {} follows day {}; the steps stand in ascending days from 1", row.day(), last));
    }
    last = std::max(last, row.day());
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopPeriodicCumulative::Names::day});
  ShopChecks::AddRewardGroup(rules, ShopPeriodicCumulative::Names::reward_idx);
  rules.AddCheck(&CheckOrder);
}

}  // namespace

TABLEDB_REGISTER(ShopPeriodicCumulative, &Rules);

}  // namespace Ostrelvane::BGData
