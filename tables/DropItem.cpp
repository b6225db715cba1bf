#include "tables/DropItem.h"

#include <set>

#include "tables/BattleReward.h"
#include "tables/ChallengeEnemies.h"
#include "tables/Enemies.h"
#include "tables/EnemyChecks.h"
#include "tables/GoldMineEnemies.h"

namespace Ostrelvane::BGData {
namespace {

// Every kind of drop that the battles of any mode can spawn needs its look; a vehicle takes its
// look from the vehicle table instead.
void CheckDroppableKinds(TableDb::CheckReport& report) {
  std::set<int32_t> groups;
  Checks::AddDropGroups<Enemies>(groups);
  Checks::AddDropGroups<ChallengeEnemies>(groups);
  Checks::AddDropGroups<GoldMineEnemies>(groups);
  std::set<RewardType> kinds = {RewardType::REWARD_EXP_GREEN_SMALL, RewardType::REWARD_GOLD_ROULETTE};
  BattleReward::ForEachEntity([&](BattleReward& r) {
    if (groups.contains(r.reward_group())) kinds.insert(r.reward_type());
  });
  kinds.erase(RewardType::REWARD_VEHICLE);
  kinds.erase(RewardType::NONE);
  for (RewardType kind : kinds) {
    Checks::RequireRow<DropItem>(
        report, [&](DropItem& d) { return d.reward_type() == kind; },
        fmt::format("{} can drop but has no row", Checks::Describe(kind)));
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({DropItem::Names::reward_type});
  rules.AddCheck(&CheckDroppableKinds);
}

}  // namespace

TABLEDB_REGISTER(DropItem, &Rules);

}  // namespace Ostrelvane::BGData
