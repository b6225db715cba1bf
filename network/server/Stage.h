/*
 * Mirrors a player's chapter progress next to the design rows that describe sweeps, missions and
 * their rewards. A mission's rewardGroup leads to its reward rows, several of which may share one
 * group. Only the mission list mixes table data with player state, so it is the one list that can
 * be changed from outside.
 */
#pragma once
#include <vector>

#include "data/GameTime.h"
#include "network/server/Data.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The "Stage" row (best chapter "best", chapter rewards taken "get") with the chapter, mission
// and mission-reward rows the chapter and patrol requests check.
class Stage final : public Data {
 public:
  // The constructor fills this by position, so a field that is added or moved here must be matched
  // there.
  struct StageInfo {
    int32_t chapter = 0;
    int32_t rewardExp = 0;
    int32_t sweepGold = 0, sweepExp = 0;
    int32_t sweepScrollRate = 0, sweepScrollGroup = 0;
    int32_t sweepEquipRate = 0, sweepEquipGroup = 0;
    int32_t fastSweepGold = 0, fastSweepExp = 0;
    int32_t fastSweepScrollCount = 0, fastSweepScrollGroup = 0;
    int32_t fastSweepEquipCount = 0, fastSweepEquipGroup = 0;
  };
  struct StageMissionInfo {
    int32_t idx = 0;
    int32_t chapter = 0;
    int32_t rewardGroup = 0;
    // Player state, not table data: None until SetData or a caller marks the reward as taken.
    Ostrelvane::Data::RewardState rewardState = Ostrelvane::Data::RewardState::None;
    void SetState(Ostrelvane::Data::RewardState state) { rewardState = state; }
  };
  struct StageMissionRewardInfo {
    int32_t groupIdx = 0;
    RewardType type = RewardType::NONE;
    int32_t idx = 0;
    int32_t count = 0;
  };

  // Hourly patrol gold is the base plus this much per best chapter: 2700 at chapter 0, 3000 at
  // chapter 1.
  static constexpr int32_t PATROL_GOLD_PER_CHAPTER = 300;
  static constexpr int32_t PATROL_GOLD_BASE = 2700;

  Stage();

  [[nodiscard]] std::string GetTableName() const override { return "Stage"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] const StageInfo* GetStageInfo(int32_t chapter) const;
  [[nodiscard]] StageMissionInfo* GetStageMissionInfo(int32_t idx);
  [[nodiscard]] std::vector<const StageMissionRewardInfo*> GetStageMissionRewardInfos(int32_t groupIdx) const;
  [[nodiscard]] int64_t GetGoldByPatrol(int32_t hour) const;
  void SetActiveDoubleEnergy(bool active) { activeDoubleEnergy = active; }
  [[nodiscard]] const std::vector<StageMissionInfo>& stageMissionInfos() const noexcept {
    return _stageMissionInfos;
  }
  // Allows states to be changed in place. Reordering the list would break SetData, which marks
  // missions by position.
  [[nodiscard]] std::vector<StageMissionInfo>& stageMissionInfos() noexcept { return _stageMissionInfos; }
  [[nodiscard]] const std::vector<StageInfo>& stageInfos() const noexcept { return _stageInfos; }

  bool activeDoubleEnergy = false;  // never stored
  int32_t bestChapter = 0;
  // Says how many rewards were taken, not which ones; SetData reads it as a run from the start of
  // the mission list.
  int32_t chapterRewardRecieveCount = 0;

 private:
  std::vector<StageInfo> _stageInfos;
  std::vector<StageMissionInfo> _stageMissionInfos;
  std::vector<StageMissionRewardInfo> _stageMissionRewardInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
