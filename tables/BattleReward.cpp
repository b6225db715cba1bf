/*
 * Registers one check that makes a single pass over the rows, reporting negative weights and
 * noting whether group 1 occurs, which can be judged only after the last row.
 */
#include "tables/BattleReward.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckGroups(TableDb::CheckReport& report) {
  bool scrolls = false;
  BattleReward::ForEachEntity([&](BattleReward& row) {
    scrolls = scrolls || row.reward_group() == 1;
    // Only weights below 0 are reported; 0 passes.
    if (row.rarity() < 0) report.Error(row, BattleReward::Names::rarity, "a draw weight cannot be negative");
  });
  // The server's reward requests draw every random scroll from group 1.
  if (!scrolls) report.Error(BattleReward::TableName, "group 1, the random scrolls, has no rows");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddCheck(&CheckGroups);
}

}  // namespace

TABLEDB_REGISTER(BattleReward, &Rules);

}  // namespace Ostrelvane::BGData
