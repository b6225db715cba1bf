#include "tables/SevenDayMedalReward.h"

#include <set>

#include "tables/SevenDayMission.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// The tiers are shown, and reached, in the order of their groups' first rows; each must be within
// the medals that all the missions together earn.
void CheckTiers(TableDb::CheckReport& report) {
  int32_t medals = 0;
  SevenDayMission::ForEachEntity([&](SevenDayMission& m) { medals += m.medal_count(); });
  std::set<int32_t> seen;
  int32_t last = 0;
  SevenDayMedalReward::ForEachEntity([&](SevenDayMedalReward& row) {
    if (!seen.insert(row.medal_group()).second) return;
    if (row.medal_group() > medals) {
      report.Error(row, SevenDayMedalReward::Names::medal_group,
                   fmt::format("the missions earn {} medals in all, never {}", medals, row.medal_group()));
    }
    if (row.medal_group() <= last) {
      report.Error(row, SevenDayMedalReward::Names::medal_group,
                   fmt::format("the tier of {} medals starts after the tier of {}", row.medal_group(), last));
    }
    last = row.medal_group();
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = SevenDayMedalReward::Names;
  rules.AddCheck(&CheckTiers);
  rules.AddCheck(&TextIds::Check<SevenDayMedalReward, N::tip_name, N::tip_desc>);
}

}  // namespace

TABLEDB_REGISTER(SevenDayMedalReward, &Rules);

}  // namespace Ostrelvane::BGData
