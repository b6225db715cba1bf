/*
 * Loads the BattleReward table into one list per reward group, in table order, and answers lookups
 * from it. The type lookup and the weighted pick both start from GetStageRewardInfos, so an
 * unknown group gives an empty answer in either.
 */
#include "data/BattleReward.h"

#include "base/Random.h"
#include "tables/BattleReward.h"

namespace Ostrelvane::Data {

void BattleReward::Initialize() {
  BGData::BattleReward::ForEachEntity([&](BGData::BattleReward& row) {
    BattleRewardInfo info;
    info.group = row.reward_group();
    info.type = row.reward_type();
    info.rarity = row.rarity();
    info.idx = row.reward_idx();
    info.count = BigInteger(row.reward_count());
    info.icon = row.reward_icon();
    // The group key is read before push_back moves info away, so the map index is still intact
    // here.
    _battleRewards[info.group].push_back(std::move(info));
  });
}

const std::vector<BattleReward::BattleRewardInfo>* BattleReward::GetStageRewardInfos(
    int32_t idx) const noexcept {
  auto it = _battleRewards.find(idx);
  return it != _battleRewards.end() ? &it->second : nullptr;
}

std::optional<Reward> BattleReward::GetReward(int32_t rewardgroup, RewardType rewardType) const {
  if (const auto* list = GetStageRewardInfos(rewardgroup)) {
    for (const BattleRewardInfo& info : *list) {
      if (info.type == rewardType) return Reward(info.type, info.count);
    }
  }
  return std::nullopt;
}

const BattleReward::BattleRewardInfo* BattleReward::Pick(int32_t rewardgroup) const {
  const auto* list = GetStageRewardInfos(rewardgroup);
  if (list == nullptr) return nullptr;
  // ChooseBy answers an index into the list; a negative one means nothing could be chosen and must
  // not reach the cast.
  const int32_t picked =
      Util::Random::ChooseBy(*list, [](const BattleRewardInfo& info) { return info.rarity; });
  return picked >= 0 ? &(*list)[static_cast<size_t>(picked)] : nullptr;
}

}  // namespace Ostrelvane::Data
