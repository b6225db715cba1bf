/*
 * Adds to the wave rules, which get ChallengeEnemies as their enemy table, a check that each
 * GMChallenge chapter has a wave list.
 */
#include "tables/ChallengeWaveInfo.h"

#include <set>

#include "tables/ChallengeEnemies.h"
#include "tables/EnemyChecks.h"
#include "tables/GMChallenge.h"

namespace Ostrelvane::BGData {
namespace {

// A challenge battle plays the list of its chapter.
void CheckChapterLists(TableDb::CheckReport& report) {
  // Rows share group numbers, so a set holds each once: with groups 1 and 2 and chapters 1 to 3,
  // only chapter 3 is reported.
  std::set<int32_t> groups;
  ChallengeWaveInfo::ForEachEntity([&](ChallengeWaveInfo& w) { groups.insert(w.wave_group()); });
  GMChallenge::ForEachEntity([&](GMChallenge& chapter) {
    if (!groups.contains(chapter.chapter())) {
      report.Error(ChallengeWaveInfo::TableName,
                   fmt::format("challenge chapter {} has no waves", chapter.chapter()));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  Checks::WaveRules<ChallengeWaveInfo, ChallengeEnemies>(rules);
  rules.AddCheck(&CheckChapterLists);
}

}  // namespace

TABLEDB_REGISTER(ChallengeWaveInfo, &Rules);

}  // namespace Ostrelvane::BGData
