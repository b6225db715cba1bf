/*
 * Loads the chapters, chapter missions and mission rewards, and works out patrol income, mission
 * claims and the lobby's starting chapter from the player's progress. Initialize gives that
 * progress starting values that the setters can replace; income and starting chapter follow
 * whatever best chapter is stored at the time of the call.
 */
#include "data/Stage.h"

#include <algorithm>

#include "tables/StageInfo.h"
#include "tables/StageMission.h"
#include "tables/StageMissionReward.h"

namespace Ostrelvane::Data {

void Stage::Initialize() {
  currentChapter = 1;
  _bestChapter = 10;
  BGData::StageInfo::ForEachEntity([&](BGData::StageInfo& row) {
    // Keeps a running maximum, so the table need not be sorted by chapter; StartChapter uses it as
    // its upper limit.
    _maxChapter = std::max(_maxChapter, row.chapter());
    StageInfo info;
    info.name = row.name();
    info.desc = row.desc();
    info.chapter = row.chapter();
    info.cameraSize = row.camera_size();
    info.mapType = row.map_type();
    info.prefabName = row.prefab_name();
    info.mapIcon = row.map_icon();
    info.mapCharIcon = row.map_cha_icon();
    info.startExpCount = row.start_exp_count();
    info.waveEndTime = static_cast<float>(row.wave_end_time());
    info.boxRewardGroup = row.box_reward_group();
    info.rewardExp = row.battle_exp();
    info.rewardSoul = row.battle_soul();
    info.sweepGold = row.sweep_gold();
    info.sweepExp = row.sweep_exp();
    info.fastSweepGold = row.fast_sweep_gold();
    info.fastSweepExp = row.fast_sweep_exp();
    info.fastSweepScrollCount = row.fast_sweep_scroll_count();
    info.fastSweepScrollGroup = row.fast_sweep_scroll_group();
    info.fastSweepEquipCount = row.fast_sweep_equip_count();
    info.fastSweepEquipGroup = row.fast_sweep_equip_group();
    _stageInfos.push_back(std::move(info));
  });
  BGData::StageMission::ForEachEntity([&](BGData::StageMission& row) {
    _stageMissionInfos.push_back({row.idx(), row.chapter(), row.name_1(), row.name_2(), row.desc(),
                                  row.m_type(), row.m_value(), row.m_value2(), row.reward_group(),
                                  RewardState::None});
  });
  BGData::StageMissionReward::ForEachEntity([&](BGData::StageMissionReward& row) {
    _stageMissionRewardInfos.push_back(
        {row.reward_group(), row.reward_type(), row.reward_idx(), row.reward_count(), row.reward_icon()});
  });
}

const Stage::StageInfo* Stage::GetStageInfo(int32_t chapter) const noexcept {
  for (const StageInfo& info : _stageInfos) {
    if (info.chapter == chapter) return &info;
  }
  return nullptr;
}

Stage::StageMissionInfo* Stage::GetStageMissionInfo(int32_t idx) noexcept {
  for (StageMissionInfo& info : _stageMissionInfos) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

std::vector<const Stage::StageMissionRewardInfo*> Stage::GetStageMissionRewardInfos(int32_t groupIdx) const {
  std::vector<const StageMissionRewardInfo*> rewards;
  for (const StageMissionRewardInfo& info : _stageMissionRewardInfos) {
    if (info.groupIdx == groupIdx) rewards.push_back(&info);
  }
  return rewards;
}

int64_t Stage::GetGoldByPatrol(int32_t hour) const noexcept {
  // The cast comes first so that the whole product is computed in 64 bits. Best chapter 10 earns
  // 5700 per hour, thus 11400 for 2 hours.
  return (static_cast<int64_t>(_bestChapter) * 300 + 2700) * hour;
}

int64_t Stage::GetExpByPatrol(int32_t hour) const noexcept {
  return (static_cast<int64_t>(_bestChapter) * 120 + 1080) * hour;
}

void Stage::TakeMissionRewards(int32_t chapter) noexcept {
  // The mission of chapter N stands at position N - 1 (the validator holds the table to that).
  const int32_t last = std::min(chapter, static_cast<int32_t>(_stageMissionInfos.size()));
  // Walks backwards and stops at the first taken mission, relying on the ones before it being
  // taken too. For chapter 3 with only the first mission taken, positions 2 and 1 change and
  // position 0 ends the loop; a chapter of 0 or less changes no mission.
  for (int32_t at = last - 1; at >= 0; --at) {
    StageMissionInfo& mission = _stageMissionInfos[static_cast<size_t>(at)];
    if (mission.rewardState == RewardState::Take) break;
    mission.SetState(RewardState::Take);
  }
  _chapterRewardRecieveCount = chapter;
}

int32_t Stage::StartChapter(int32_t savedChapter) const noexcept {
  // The inner max keeps the upper bound at 1 or more, as clamp needs when no chapter is loaded.
  // Best 10 of 12 gives 11, and best 12 of 12 stays at 12.
  const int32_t reached = std::clamp(_bestChapter + 1, 1, std::max(_maxChapter, 1));
  // With 11 reached, a saved 7 is kept if chapter 7 has a row, while a saved 15 gives way to 11.
  if (reached > 1 && savedChapter >= 1 && savedChapter <= reached && GetStageInfo(savedChapter) != nullptr) {
    return savedChapter;
  }
  return reached;
}

}  // namespace Ostrelvane::Data
