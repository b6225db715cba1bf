#include "tables/GrowthFund.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// Steps open only by profile level and are shown in row order, which must be the order in which
// they open.
void CheckSteps(TableDb::CheckReport& report) {
  int32_t last = 0;
  GrowthFund::ForEachEntity([&](GrowthFund& row) {
    if (row.m_type() != MissionType::M_PROFILE_LEVEL) {
      report.Error(row, GrowthFund::Names::m_type,
                   fmt::format("{} never opens a step; steps open by M_PROFILE_LEVEL",
                               Checks::Describe(row.m_type())));
    }
    if (row.m_count() < last) {
      report.Error(
          row, GrowthFund::Names::m_count,
          fmt::format("level {} follows level {}; steps stand in ascending levels", row.m_count(), last));
    }
    last = std::max(last, row.m_count());
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({GrowthFund::Names::idx});
  rules.AddCheck(&CheckSteps);
}

}  // namespace

TABLEDB_REGISTER(GrowthFund, &Rules);

}  // namespace Ostrelvane::BGData
