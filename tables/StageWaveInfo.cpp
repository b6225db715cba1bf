#include "tables/StageWaveInfo.h"

#include "tables/Enemies.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// A boss wave whose enemy is no boss opens a boss fight that nothing ever closes.
void CheckBossWaves(TableDb::CheckReport& report) {
  StageWaveInfo::ForEachEntity([&](StageWaveInfo& row) {
    if (row.wave_type() != WaveType::Boss && row.wave_type() != WaveType::LastBoss) return;
    Enemies* enemy = Enemies::FindEntity([&](Enemies& e) { return e.idx() == row.enemy_id(); });
    if (enemy != nullptr && enemy->grade() != EnemyGrade::MidBoss && enemy->grade() != EnemyGrade::Boss) {
      report.Error(row, StageWaveInfo::Names::enemy_id,
                   fmt::format("the {} wave spawns enemy {}, which is {}, not a boss", Checks::Describe(row.wave_type()),
                               row.enemy_id(), Checks::Describe(enemy->grade())));
    }
  });
}

// A repeating entry steps its spawns by spawn_interval; without a step it would never move on.
void CheckRepeats(TableDb::CheckReport& report) {
  StageWaveInfo::ForEachEntity([&](StageWaveInfo& row) {
    const WaveType type = row.wave_type();
    const bool passes = row.spawn_type() == EnemySpawnType::Point || row.spawn_type() == EnemySpawnType::Side;
    const bool repeats = type != WaveType::Boss && type != WaveType::LastBoss && !passes &&
                         row.spawn_end_time() > row.spawn_start_time();
    if (repeats && !(row.spawn_interval() > 0)) {
      report.Error(row, StageWaveInfo::Names::spawn_interval, "a repeating entry needs a spawn interval above 0");
    }
  });
}

void CheckChapterLists(TableDb::CheckReport& report) {
  Checks::RequireChapters<StageWaveInfo>(report, [](StageWaveInfo& r) { return r.wave_group(); }, "waves");
}

void Rules(TableDb::TableRules& rules) {
  using N = StageWaveInfo::Names;
  rules.AddKey({N::wave_group, N::wave});
  rules.AddReference(N::enemy_id, Enemies::TableName, Enemies::Names::idx);
  rules.AddCheck(&CheckBossWaves).AddCheck(&CheckRepeats).AddCheck(&CheckChapterLists);
}

}  // namespace

TABLEDB_REGISTER(StageWaveInfo, &Rules);

}  // namespace Ostrelvane::BGData
