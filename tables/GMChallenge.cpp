#include "tables/GMChallenge.h"

#include <set>

#include "tables/GMChallengeClearInfo.h"
#include "tables/StageProgress.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// The challenge screen lists one entry per stage progress and fills entry n with the n-th
// chapter that has tiers, so those chapters run 1, 2, 3... in row order, one per progress.
void CheckChapters(TableDb::CheckReport& report) {
  std::set<int32_t> tiered;
  GMChallengeClearInfo::ForEachEntity([&](GMChallengeClearInfo& tier) { tiered.insert(tier.chapter()); });
  int32_t expected = 1;
  GMChallenge::ForEachEntity([&](GMChallenge& row) {
    if (!tiered.contains(row.chapter())) return;
    if (row.chapter() != expected) {
      report.Error(
          row, GMChallenge::Names::chapter,
          fmt::format("entry {} of the challenge screen would show chapter {}", expected, row.chapter()));
    }
    ++expected;
  });
  const int32_t entries = Checks::HighestStageProgress();
  if (expected - 1 < entries) {
    report.Error(GMChallenge::TableName,
                 fmt::format("{} chapters with tiers, but the challenge screen lists up to {}", expected - 1,
                             entries));
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({GMChallenge::Names::chapter});
  rules.AddCheck(&CheckChapters);
}

}  // namespace

TABLEDB_REGISTER(GMChallenge, &Rules);

}  // namespace Ostrelvane::BGData
