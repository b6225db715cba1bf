#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

enum class GrowthFundRewardType : int32_t { Free = 0, AD = 1, Paid = 2 };

// The growth fund's steps, each with a free, an ad and a paid track, and which the player took.
class GrowthFund {
 public:
  class GrowthFundInfo {
   public:
    class RewardInfo {
     public:
      void SetTake(bool take) noexcept { taken = take; }
      RewardType type = RewardType::NONE;
      int32_t count = 0;
      bool taken = false;
    };

    // Both find nothing and change nothing for a track the step lacks.
    [[nodiscard]] const RewardInfo* GetRewardInfo(GrowthFundRewardType type) const noexcept;
    void SetTakeReward(GrowthFundRewardType type, bool take) noexcept;
    // Opens at its profile level; a step of any other condition never opens.
    [[nodiscard]] bool IsOpen(int32_t profileLevel) const noexcept {
      return missionType == MissionType::M_PROFILE_LEVEL && profileLevel >= missionCount;
    }

    int32_t idx = 0;
    int32_t sort = 0;
    MissionType missionType = MissionType::NONE;
    int32_t missionCount = 0;
    std::map<GrowthFundRewardType, RewardInfo> rewardInfos;  // always all three tracks
  };

  void Initialize();
  [[nodiscard]] GrowthFundInfo* GetGrowthFundInfo(int32_t idx) noexcept;
  void SetTakeReward(int32_t idx, GrowthFundRewardType type, bool take) noexcept;
  [[nodiscard]] const std::vector<GrowthFundInfo>& growthFundInfos() const noexcept {
    return _growthFundInfos;
  }

 private:
  std::vector<GrowthFundInfo> _growthFundInfos;
};

}  // namespace Ostrelvane::Data
