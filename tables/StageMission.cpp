/*
 * Checks that missions line up with chapters by position and that there are enough of them for
 * CHAPTER_MAX, besides the idx key and the text columns.
 */
#include "tables/StageMission.h"

#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// Received missions are counted by position: the row at position p must be chapter p + 1's.
void CheckChapterOrder(TableDb::CheckReport& report) {
  StageMission::ForEachEntity([&](StageMission& row) {
    // Index() counts from 0, so the first row must be chapter 1's. Swapping two rows reports both
    // of them.
    if (row.chapter() != row.Index() + 1) {
      report.Error(
          row, StageMission::Names::chapter,
          fmt::format("the row at position {} must be chapter {}'s mission", row.Index(), row.Index() + 1));
    }
  });
  const int32_t chapterMax = Checks::PackedInt("CHAPTER_MAX");
  // Because positions are checked above, the count alone shows whether the last chapters are
  // covered: 5 rows for 6 chapters is an error, 7 rows are accepted.
  if (StageMission::CountEntities() < chapterMax) {
    report.Error(StageMission::TableName,
                 fmt::format("{} missions for {} chapters", StageMission::CountEntities(), chapterMax));
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({StageMission::Names::idx});
  rules.AddCheck(&CheckChapterOrder);
  rules.AddCheck(&TextIds::Check<StageMission, StageMission::Names::desc, StageMission::Names::name_2>);
}

}  // namespace

TABLEDB_REGISTER(StageMission, &Rules);

}  // namespace Ostrelvane::BGData
