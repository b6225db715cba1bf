#include "tables/StageWaveInfo.h"

#include <set>

#include "tables/Enemies.h"
#include "tables/EnemyChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckChapterLists(TableDb::CheckReport& report) {
  std::set<int32_t> groups;
  StageWaveInfo::ForEachEntity([&](StageWaveInfo& row) { groups.insert(row.wave_group()); });
  for (int32_t chapter = 1; chapter <= Checks::CHAPTER_MAX; ++chapter) {
    if (!groups.contains(chapter)) report.Error(StageWaveInfo::TableName, fmt::format("chapter {} has no waves", chapter));
  }
}

void Rules(TableDb::TableRules& rules) {
  Checks::WaveRules<StageWaveInfo, Enemies>(rules);
  rules.AddCheck(&CheckChapterLists);
}

}  // namespace

TABLEDB_REGISTER(StageWaveInfo, &Rules);

}  // namespace Ostrelvane::BGData
