#include "tables/StageMissionReward.h"

#include <set>

#include "tables/StageMission.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// Taking a mission's reward from an empty group is refused by the server, so such a mission could
// never be completed.
void CheckMissionGroups(TableDb::CheckReport& report) {
  std::set<int32_t> groups;
  StageMissionReward::ForEachEntity([&](StageMissionReward& row) {
    groups.insert(row.reward_group());
    if (row.reward_count() <= 0) {
      report.Error(row, StageMissionReward::Names::reward_count, "a reward must grant at least 1");
    }
  });
  StageMission::ForEachEntity([&](StageMission& mission) {
    if (!groups.contains(mission.reward_group())) {
      report.Error(StageMissionReward::TableName,
                   fmt::format("group {} of the mission of chapter {} has no rows", mission.reward_group(),
                               mission.chapter()));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddCheck(&CheckMissionGroups);
}

}  // namespace

TABLEDB_REGISTER(StageMissionReward, &Rules);

}  // namespace Ostrelvane::BGData
