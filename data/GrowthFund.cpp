/*
 * Loads the growth fund's steps in table order and records which rewards the player took. A write
 * finds its step by idx and then its track by type, and stops quietly if either is missing.
 */
#include "data/GrowthFund.h"

#include "tables/GrowthFund.h"

namespace Ostrelvane::Data {

const GrowthFund::GrowthFundInfo::RewardInfo* GrowthFund::GrowthFundInfo::GetRewardInfo(
    GrowthFundRewardType type) const noexcept {
  auto it = rewardInfos.find(type);
  return it != rewardInfos.end() ? &it->second : nullptr;
}

void GrowthFund::GrowthFundInfo::SetTakeReward(GrowthFundRewardType type, bool take) noexcept {
  // Uses find because operator[] would add an empty track for an unknown type.
  auto it = rewardInfos.find(type);
  if (it != rewardInfos.end()) it->second.SetTake(take);
}

void GrowthFund::Initialize() {
  BGData::GrowthFund::ForEachEntity([&](BGData::GrowthFund& row) {
    GrowthFundInfo info{row.idx(), row.sort(), row.m_type(), row.m_count(), {}};
    // Each track starts as not taken; SetTakeReward marks it later.
    info.rewardInfos[GrowthFundRewardType::Free] = {row.free_reward_type(), row.free_reward_count(), false};
    info.rewardInfos[GrowthFundRewardType::AD] = {row.ad_reward_type(), row.ad_reward_count(), false};
    info.rewardInfos[GrowthFundRewardType::Paid] = {row.paid_reward_type(), row.paid_reward_count(), false};
    _growthFundInfos.push_back(std::move(info));
  });
}

GrowthFund::GrowthFundInfo* GrowthFund::GetGrowthFundInfo(int32_t idx) noexcept {
  // If two steps share an idx, the first in table order answers.
  for (GrowthFundInfo& info : _growthFundInfos) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

void GrowthFund::SetTakeReward(int32_t idx, GrowthFundRewardType type, bool take) noexcept {
  if (GrowthFundInfo* info = GetGrowthFundInfo(idx)) info->SetTakeReward(type, take);
}

}  // namespace Ostrelvane::Data
