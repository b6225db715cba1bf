/*
 * Builds the mission and medal lists from the design tables, then lays the player's stored states
 * over them. SetData walks those lists and not the row, so a column without a design row is
 * ignored.
 */
#include "network/server/SevenDayMission.h"

#include "network/server/BackendHelper.h"
#include "tables/SevenDayMedalReward.h"
#include "tables/SevenDayMission.h"

namespace Ostrelvane::Network::BackendServer {

using Ostrelvane::Data::RewardState;

SevenDayMission::SevenDayMission() {
  BGData::SevenDayMission::ForEachEntity([&](BGData::SevenDayMission& row) {
    sevenDayMissionInfos.push_back({row.idx(), {row.reward_type(), row.reward_count()}, RewardState::None});
  });
  // Rows sharing a medal group merge into one entry: rows of groups 1, 1 and 2 give two entries,
  // the first with two rewards. The group pointer is used at once, before a later push_back could
  // move the entries.
  BGData::SevenDayMedalReward::ForEachEntity([&](BGData::SevenDayMedalReward& row) {
    const RewardInfo reward{row.reward_type(), row.reward_value()};
    if (SevenDayMedalRewardInfo* group = GetMedalRewardInfo(row.medal_group())) {
      group->rewards.push_back(reward);
      return;
    }
    sevenDayMedalRewardInfos.push_back({row.medal_group(), {reward}, RewardState::None});
  });
}

void SevenDayMission::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  for (auto& mission : sevenDayMissionInfos) {
    const std::string key = BackendHelper::Column(BackendHelper::SevenDayMissionPrefix, mission.idx);
    // The current state is passed as the fallback, so a row without this column is not meant to
    // reset it.
    mission.rewardState =
        static_cast<RewardState>(ReadInt(row, key, static_cast<int32_t>(mission.rewardState)));
  }
  for (auto& medal : sevenDayMedalRewardInfos) {
    const std::string key = BackendHelper::Column(BackendHelper::SevenDayMedalRewardPrefix, medal.medalGroup);
    medal.rewardState = static_cast<RewardState>(ReadInt(row, key, static_cast<int32_t>(medal.rewardState)));
  }
  eventStartDate = ReadTime(row, BackendHelper::EventStartDateName, eventStartDate);
}

// Null for an idx that has no design row, so callers must check.
SevenDayMission::SevenDayMissionInfo* SevenDayMission::GetMissionInfo(int32_t idx) {
  for (auto& mission : sevenDayMissionInfos)
    if (mission.idx == idx) return &mission;
  return nullptr;
}

SevenDayMission::SevenDayMedalRewardInfo* SevenDayMission::GetMedalRewardInfo(int32_t group) {
  for (auto& medal : sevenDayMedalRewardInfos)
    if (medal.medalGroup == group) return &medal;
  return nullptr;
}

}  // namespace Ostrelvane::Network::BackendServer
