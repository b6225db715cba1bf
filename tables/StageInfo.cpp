/*
 * Checks the chapter table: chapter is the key, chapters 1 to CHAPTER_MAX each need a row, and the
 * sweep reward groups must exist in BattleReward.
 */
#include "tables/StageInfo.h"

#include "tables/BattleReward.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// The battle reads the row of the chapter being played, up to CHAPTER_MAX.
void CheckChapters(TableDb::CheckReport& report) {
  // With CHAPTER_MAX at 3 and rows for 1 and 3, this reports that chapter 2 has no row.
  Checks::RequireChapters<StageInfo>(
      report, [](StageInfo& r) { return r.chapter(); }, "row");
}

void Rules(TableDb::TableRules& rules) {
  using N = StageInfo::Names;
  rules.AddKey({N::chapter});
  for (std::string_view group :
       {N::sweep_scroll_group, N::sweep_equip_group, N::fast_sweep_scroll_group, N::fast_sweep_equip_group}) {
    // Group 0 stands for no group and needs no row.
    rules.AddReference(group, BattleReward::TableName, BattleReward::Names::reward_group,
                       TableDb::NoRow::Zero);
  }
  rules.AddCheck(&CheckChapters);
  rules.AddCheck(&TextIds::Check<StageInfo, N::name, N::desc>);
}

}  // namespace

TABLEDB_REGISTER(StageInfo, &Rules);

}  // namespace Ostrelvane::BGData
