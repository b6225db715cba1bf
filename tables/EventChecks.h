#pragma once
// Rules shared by the event tables.
#include <cstdint>
#include <map>

#include <fmt/format.h>

#include "platform/tabledb/Schema.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData::EventChecks {

// Checks that the `day_group` values of Row are the days 1 to the packed WEEK_DAY (the length of
// the seven-day events), each with a row; with
// `ordered`, also that the first row of each day stands before the first row of the next, since
// the screens address the days by their position.
template <typename Row>
void CheckDays(TableDb::CheckReport& report, bool ordered) {
  const int32_t weekDay = Checks::PackedInt("WEEK_DAY");
  std::map<int32_t, int32_t> firstRow;
  Row::ForEachEntity([&](Row& row) {
    if (row.day_group() < 1 || row.day_group() > weekDay) {
      report.Error(row, Row::Names::day_group, fmt::format("the event's days run 1 to {}", weekDay));
    } else if (firstRow.try_emplace(row.day_group(), row.Index()).second && ordered &&
               static_cast<int32_t>(firstRow.size()) != row.day_group()) {
      report.Error(row, Row::Names::day_group,
                   fmt::format("day {} starts before day {}", row.day_group(), firstRow.size()));
    }
  });
  for (int32_t day = 1; day <= weekDay; ++day) {
    if (!firstRow.contains(day)) report.Error(Row::TableName, fmt::format("day {} has no row", day));
  }
}

}  // namespace Ostrelvane::BGData::EventChecks
