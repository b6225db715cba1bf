/*
 * Applies the shared wave rules to the stage mode's waves, with Enemies as the enemy table, and
 * requires a wave list for each chapter up to CHAPTER_MAX.
 */
#include "tables/StageWaveInfo.h"

#include "tables/Enemies.h"
#include "tables/EnemyChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckChapterLists(TableDb::CheckReport& report) {
  Checks::RequireChapters<StageWaveInfo>(
      report, [](StageWaveInfo& r) { return r.wave_group(); }, "waves");
}

void Rules(TableDb::TableRules& rules) {
  Checks::WaveRules<StageWaveInfo, Enemies>(rules);
  rules.AddCheck(&CheckChapterLists);
}

}  // namespace

TABLEDB_REGISTER(StageWaveInfo, &Rules);

}  // namespace Ostrelvane::BGData
