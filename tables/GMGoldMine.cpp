/*
 * Makes `chapter` the key of the gold mine table and reports each chapter within a player's reach
 * that has no row. Chapters beyond that range pass.
 */
#include "tables/GMGoldMine.h"

#include <set>

#include "tables/StageProgress.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// Every stage progress a player can reach plays the chapter above it.
void CheckChapters(TableDb::CheckReport& report) {
  std::set<int32_t> chapters;
  GMGoldMine::ForEachEntity([&](GMGoldMine& row) { chapters.insert(row.chapter()); });
  // With a highest progress of 20, chapters 1 to 21 must each have a row.
  const int32_t last = Checks::HighestStageProgress() + 1;
  for (int32_t chapter = 1; chapter <= last; ++chapter) {
    if (!chapters.contains(chapter)) {
      report.Error(GMGoldMine::TableName, fmt::format("chapter {} of 1 to {} has no row", chapter, last));
    }
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({GMGoldMine::Names::chapter});
  rules.AddCheck(&CheckChapters);
}

}  // namespace

TABLEDB_REGISTER(GMGoldMine, &Rules);

}  // namespace Ostrelvane::BGData
