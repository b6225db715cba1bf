#include "tables/SevenDayMission.h"

#include "tables/EventChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void CheckMissions(TableDb::CheckReport& report) {
  EventChecks::CheckDays<SevenDayMission>(report, false);
  SevenDayMission::ForEachEntity([&](SevenDayMission& row) {
    if (row.reward_count() < 1) report.Error(row, SevenDayMission::Names::reward_count, "a reward grants at least 1");
    if (row.medal_count() < 0) report.Error(row, SevenDayMission::Names::medal_count, "medals cannot be negative");
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = SevenDayMission::Names;
  rules.AddKey({N::idx});
  rules.AddCheck(&CheckMissions);
  rules.AddCheck(&TextIds::Check<SevenDayMission, N::name, N::tip_name, N::tip_desc>);
}

}  // namespace

TABLEDB_REGISTER(SevenDayMission, &Rules);

}  // namespace Ostrelvane::BGData
