/*
 * Applies the shared wave rules to the gold mine's spawn entries, paired with GoldMineEnemies, and
 * requires the played list to exist.
 */
#include "tables/GoldMineWaveInfo.h"

#include "tables/EnemyChecks.h"
#include "tables/GoldMineEnemies.h"

namespace Ostrelvane::BGData {
namespace {

void CheckPlayedList(TableDb::CheckReport& report) {
  // Rows of other groups do not count: a table holding only group 2 is reported.
  Checks::RequireRow<GoldMineWaveInfo>(
      report, [](GoldMineWaveInfo& w) { return w.wave_group() == GoldMineWaveInfo::PLAYED_GROUP; },
      fmt::format("wave group {}, which every battle plays, has no rows", GoldMineWaveInfo::PLAYED_GROUP));
}

void Rules(TableDb::TableRules& rules) {
  Checks::WaveRules<GoldMineWaveInfo, GoldMineEnemies>(rules);
  rules.AddCheck(&CheckPlayedList);
}

}  // namespace

TABLEDB_REGISTER(GoldMineWaveInfo, &Rules);

}  // namespace Ostrelvane::BGData
