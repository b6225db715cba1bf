/*
 * Groups the design table's reward rows by reward group at construction, then picks one row of a
 * group by weight, handing out pointers into the mirror's own vectors that are valid only while
 * those vectors stay unchanged.
 */
#include "network/server/BattleReward.h"

#include "base/Random.h"
#include "tables/BattleReward.h"

namespace Ostrelvane::Network::BackendServer {

BattleReward::BattleReward() {
  BGData::BattleReward::ForEachEntity([&](BGData::BattleReward& row) {
    battleRewards[row.reward_group()].push_back(
        {row.reward_group(), row.reward_type(), row.rarity(), row.reward_idx(), row.reward_count()});
  });
}

const std::vector<BattleReward::BattleRewardInfo>* BattleReward::GetBattleRewardInfos(int32_t group) const {
  auto it = battleRewards.find(group);
  return it != battleRewards.end() ? &it->second : nullptr;
}

const BattleReward::BattleRewardInfo* BattleReward::GetRandomRewardInfo(const BattleReward& mirror,
                                                                        int32_t group,
                                                                        Engine::Random::Generator& random) {
  const auto* rows = mirror.GetBattleRewardInfos(group);
  if (rows == nullptr || rows->empty()) return nullptr;
  if (rows->size() == 1) return &rows->front();
  // The shared chooser takes no generator, so this scoped object makes it draw from the given one;
  // it must stay alive until the choice is made. Groups of no rows or one row return earlier and
  // use up no draw.
  const Engine::Random::Drawing from(random);
  const int32_t at = GetRandomChoose(*rows);
  return at >= 0 && at < static_cast<int32_t>(rows->size()) ? &(*rows)[at] : nullptr;
}

int32_t BattleReward::GetRandomChoose(std::span<const BattleRewardInfo> rows) {
  std::vector<int32_t> weights;
  weights.reserve(rows.size());
  for (const auto& row : rows) weights.push_back(row.rarity);
  return Util::Random::Choose(weights);
}

}  // namespace Ostrelvane::Network::BackendServer
