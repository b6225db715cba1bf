/*
 * Loads the chapter, mission and mission-reward tables once at construction, then lays the
 * player's stored progress over them. Lookups scan the vectors in order and return the first match
 * or nullptr, as pointers into the object's own storage.
 */
#include "network/server/Stage.h"

#include <algorithm>

#include "network/server/BackendHelper.h"
#include "tables/StageInfo.h"
#include "tables/StageMission.h"
#include "tables/StageMissionReward.h"

namespace Ostrelvane::Network::BackendServer {

Stage::Stage() {
  BGData::StageInfo::ForEachEntity([&](BGData::StageInfo& row) {
    // Filled by position, so this list must follow the field order of StageInfo; swapping two
    // int32_t values would still compile.
    _stageInfos.push_back({row.chapter(), row.battle_exp(), row.sweep_gold(), row.sweep_exp(),
                           row.sweep_scroll_rate(), row.sweep_scroll_group(), row.sweep_equip_rate(),
                           row.sweep_equip_group(), row.fast_sweep_gold(), row.fast_sweep_exp(),
                           row.fast_sweep_scroll_count(), row.fast_sweep_scroll_group(),
                           row.fast_sweep_equip_count(), row.fast_sweep_equip_group()});
  });
  BGData::StageMission::ForEachEntity([&](BGData::StageMission& row) {
    _stageMissionInfos.push_back(
        {row.idx(), row.chapter(), row.reward_group(), Ostrelvane::Data::RewardState::None});
  });
  BGData::StageMissionReward::ForEachEntity([&](BGData::StageMissionReward& row) {
    _stageMissionRewardInfos.push_back(
        {row.reward_group(), row.reward_type(), row.reward_idx(), row.reward_count()});
  });
}

void Stage::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  bestChapter = ReadInt(row, BackendHelper::BestChapterPrefix, bestChapter);
  chapterRewardRecieveCount = ReadInt(row, BackendHelper::StageMissionPrefix, chapterRewardRecieveCount);
  // Clamping keeps the loop inside the list: with 10 missions, a stored 12 becomes 10 and -1
  // becomes 0.
  const auto taken = static_cast<size_t>(
      std::clamp(chapterRewardRecieveCount, 0, static_cast<int32_t>(_stageMissionInfos.size())));
  // Goes by position, not idx: a count of 3 marks the first three missions in table order. Later
  // ones keep their state.
  for (size_t i = 0; i < taken; ++i) _stageMissionInfos[i].SetState(Ostrelvane::Data::RewardState::Take);
}

const Stage::StageInfo* Stage::GetStageInfo(int32_t chapter) const {
  for (const auto& info : _stageInfos)
    if (info.chapter == chapter) return &info;
  return nullptr;
}

Stage::StageMissionInfo* Stage::GetStageMissionInfo(int32_t idx) {
  for (auto& info : _stageMissionInfos)
    if (info.idx == idx) return &info;
  return nullptr;
}

// An unknown group gives an empty vector, not a null.
std::vector<const Stage::StageMissionRewardInfo*> Stage::GetStageMissionRewardInfos(int32_t groupIdx) const {
  std::vector<const StageMissionRewardInfo*> rows;
  for (const auto& info : _stageMissionRewardInfos)
    if (info.groupIdx == groupIdx) rows.push_back(&info);
  return rows;
}

// Widened to 64 bits before multiplying. Best chapter 5 over 8 hours gives (5 * 300 + 2700) * 8 =
// 33600.
int64_t Stage::GetGoldByPatrol(int32_t hour) const {
  return (int64_t{bestChapter} * PATROL_GOLD_PER_CHAPTER + PATROL_GOLD_BASE) * hour;
}

}  // namespace Ostrelvane::Network::BackendServer
