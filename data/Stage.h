#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

// The stage mode's chapters and chapter missions, and the player's progress through them.
// Response handlers store the backend's values; the lobby stores the player's choices.
class Stage {
 public:
  class StageInfo {
   public:
    std::string name;
    std::string desc;
    int32_t chapter = 0;
    float cameraSize = 0;
    MapType mapType = MapType::Normal;
    std::string prefabName;
    std::string mapIcon;
    std::string mapCharIcon;
    int32_t startExpCount = 0;
    float waveEndTime = 0;
    int32_t boxRewardGroup = 0;
    int32_t rewardExp = 0;
    int32_t rewardSoul = 0;
    int32_t sweepGold = 0;
    int32_t sweepExp = 0;
    int32_t fastSweepGold = 0;
    int32_t fastSweepExp = 0;
    int32_t fastSweepScrollCount = 0;
    int32_t fastSweepScrollGroup = 0;
    int32_t fastSweepEquipCount = 0;
    int32_t fastSweepEquipGroup = 0;
    float prisonerSpawnInterval = 0;
    float prisonerSpawnRate = 0;
  };

  class StageMissionInfo {
   public:
    void SetState(RewardState state) noexcept { rewardState = state; }

    int32_t idx = 0;
    int32_t chapter = 0;
    std::string name01;
    std::string name02;
    std::string desc;
    MissionType type = MissionType::NONE;
    int32_t missionValue1 = 0;
    int32_t missionValue2 = 0;
    int32_t rewardGroup = 0;
    RewardState rewardState = RewardState::None;
  };

  class StageMissionRewardInfo {
   public:
    int32_t groupIdx = 0;
    RewardType type = RewardType::NONE;
    int32_t idx = 0;
    int32_t count = 0;
    std::string icon;
  };

  void Initialize();

  [[nodiscard]] const StageInfo* GetStageInfo(int32_t chapter) const noexcept;
  [[nodiscard]] StageMissionInfo* GetStageMissionInfo(int32_t idx) noexcept;
  // The group's rewards in table order; empty, never null, without one.
  [[nodiscard]] std::vector<const StageMissionRewardInfo*> GetStageMissionRewardInfos(int32_t groupIdx) const;
  // (bestChapter × 300 + 2700) × hour and (bestChapter × 120 + 1080) × hour, in 64 bits.
  [[nodiscard]] int64_t GetGoldByPatrol(int32_t hour) const noexcept;
  [[nodiscard]] int64_t GetExpByPatrol(int32_t hour) const noexcept;
  // The chapter the lobby starts on after sign-in: bestChapter + 1 within the chapters that
  // exist, replaced by the chapter saved on the device only when that one is reached and exists,
  // so a stale or edited file never selects a locked or missing chapter.
  [[nodiscard]] int32_t StartChapter(int32_t savedChapter) const noexcept;

  // After the backend paid chapter `chapter`'s mission: that mission and every earlier one not yet
  // taken become Take, down to the first already taken; the received count becomes the chapter.
  void TakeMissionRewards(int32_t chapter) noexcept;

  void SetBestChapter(int32_t v) noexcept { _bestChapter = v; }
  void SetChapterRewardRecieveCount(int32_t v) noexcept { _chapterRewardRecieveCount = v; }
  void SetCurrentChapter(int32_t v) noexcept { currentChapter = v; }
  void SetUpdateBestChapter(bool v) noexcept { _updateBestChapter = v; }
  void SetChallengeCount(int32_t v) noexcept { _challengeCount = v; }
  void SetActiveDoubleEnergy(bool v) noexcept { _activeDoubleEnergy = v; }

  [[nodiscard]] const std::vector<StageInfo>& stageInfos() const noexcept { return _stageInfos; }
  [[nodiscard]] std::vector<StageMissionInfo>& stageMissionInfos() noexcept { return _stageMissionInfos; }
  [[nodiscard]] int32_t bestChapter() const noexcept { return _bestChapter; }
  [[nodiscard]] int32_t maxChapter() const noexcept { return _maxChapter; }
  [[nodiscard]] int32_t chapterRewardRecieveCount() const noexcept { return _chapterRewardRecieveCount; }
  [[nodiscard]] bool updateBestChapter() const noexcept { return _updateBestChapter; }
  [[nodiscard]] bool activeDoubleEnergy() const noexcept { return _activeDoubleEnergy; }
  [[nodiscard]] int32_t challengeCount() const noexcept { return _challengeCount; }

  int32_t currentChapter = 1;  // the chapter selected in the lobby; the "Game" file copies it

 private:
  std::vector<StageInfo> _stageInfos;
  std::vector<StageMissionInfo> _stageMissionInfos;
  std::vector<StageMissionRewardInfo> _stageMissionRewardInfos;
  int32_t _bestChapter = 10;
  int32_t _maxChapter = 0;
  int32_t _chapterRewardRecieveCount = 0;
  bool _updateBestChapter = false;
  bool _activeDoubleEnergy = false;
  int32_t _challengeCount = 0;
};

}  // namespace Ostrelvane::Data
