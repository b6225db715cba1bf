/*
 * Checks the attendance rewards in two steps: the day groups go through the check shared with the
 * missions, then each row must grant at least one. The tip columns are checked separately as text
 * ids.
 */
#include "tables/SevenDayAttendance.h"

#include "tables/EventChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void CheckRewards(TableDb::CheckReport& report) {
  EventChecks::CheckDays<SevenDayAttendance>(report, true);
  SevenDayAttendance::ForEachEntity([&](SevenDayAttendance& row) {
    if (row.reward_count() < 1)
      report.Error(row, SevenDayAttendance::Names::reward_count, "a reward grants at least 1");
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = SevenDayAttendance::Names;
  rules.AddCheck(&CheckRewards);
  rules.AddCheck(&TextIds::Check<SevenDayAttendance, N::tip_name, N::tip_desc>);
}

}  // namespace

TABLEDB_REGISTER(SevenDayAttendance, &Rules);

}  // namespace Ostrelvane::BGData
