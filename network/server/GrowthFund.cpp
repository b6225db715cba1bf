/*
 * Joins two sources per growth fund step: the constructor takes mission and rewards from the
 * design table, and SetData adds the taken flags from the player's backend row. The conversion at
 * the end reduces a step to its index and three flags for an answer. Steps come from the design
 * table alone, so backend columns for other indexes are never looked at.
 */
#include "network/server/GrowthFund.h"

#include "network/protocol/Payloads.h"
#include "network/server/BackendHelper.h"
#include "tables/GrowthFund.h"

namespace Ostrelvane::Network::BackendServer {

using Track = Ostrelvane::Data::GrowthFundRewardType;

GrowthFund::GrowthFund() {
  BGData::GrowthFund::ForEachEntity([&](BGData::GrowthFund& row) {
    GrowthFundInfo info;
    info.idx = row.idx();
    info.missionType = row.m_type();
    info.missionCount = row.m_count();
    // All three tracks are entered here because SetTakeReward changes existing entries only and
    // would silently ignore a missing track.
    info.rewardInfos[Track::Free] = {row.free_reward_type(), row.free_reward_count(), false};
    info.rewardInfos[Track::AD] = {row.ad_reward_type(), row.ad_reward_count(), false};
    info.rewardInfos[Track::Paid] = {row.paid_reward_type(), row.paid_reward_count(), false};
    _growthFundInfos.push_back(std::move(info));
  });
}

void GrowthFund::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  for (auto& step : _growthFundInfos) {
    auto it = row.find(BackendHelper::Column(BackendHelper::GrowthFundPrefix, step.idx));
    // A step without a column keeps its current flags, which are false after construction.
    if (it == row.end()) continue;
    // Once the column exists, a flag missing from it reads as false, so this replaces all three
    // flags and does not merge them.
    step.SetTakeReward(Track::Free, ReadBool(*it, BackendHelper::GrowthFundFreeTakenName, false));
    step.SetTakeReward(Track::AD, ReadBool(*it, BackendHelper::GrowthFundADTakenName, false));
    step.SetTakeReward(Track::Paid, ReadBool(*it, BackendHelper::GrowthFundPaidTakenName, false));
  }
}

GrowthFund::GrowthFundInfo* GrowthFund::GetGrwothFundInfo(int32_t idx) {
  // The pointer leads into the mirror's own list, so a change made through it changes the mirror;
  // an unknown index gives null.
  for (auto& step : _growthFundInfos)
    if (step.idx == idx) return &step;
  return nullptr;
}

const GrowthFund::GrowthFundInfo::RewardInfo* GrowthFund::GrowthFundInfo::GetRewardInfo(Track track) const {
  auto it = rewardInfos.find(track);
  return it != rewardInfos.end() ? &it->second : nullptr;
}

void GrowthFund::GrowthFundInfo::SetTakeReward(Track track, bool take) {
  if (auto it = rewardInfos.find(track); it != rewardInfos.end()) it->second.SetTake(take);
}

GrowthFund::GrowthFundInfo::operator Network::GrowthFund() const {
  const auto taken = [this](Track track) {
    const RewardInfo* reward = GetRewardInfo(track);
    return reward != nullptr && reward->taken;
  };
  return {idx, taken(Track::Free), taken(Track::AD), taken(Track::Paid)};
}

}  // namespace Ostrelvane::Network::BackendServer
