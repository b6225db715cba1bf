#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/Reward.h"

namespace Ostrelvane::Data {

// The reward groups that enemy drop slots name: each a list of possible rewards with weights.
class BattleReward {
 public:
  class BattleRewardInfo : public Reward {};

  void Initialize();
  // The group's list, or null.
  [[nodiscard]] const std::vector<BattleRewardInfo>* GetStageRewardInfos(int32_t idx) const noexcept;
  // The type and count of the group's first entry of that type; none for a group or type
  // without an entry.
  [[nodiscard]] std::optional<Reward> GetReward(int32_t rewardgroup, RewardType rewardType) const;
  // One entry of the group picked by its weights (the exact weighted choice), or null for a
  // group without entries or without weight.
  [[nodiscard]] const BattleRewardInfo* Pick(int32_t rewardgroup) const;
  [[nodiscard]] const std::map<int32_t, std::vector<BattleRewardInfo>>& battleRewards() const noexcept {
    return _battleRewards;
  }

 private:
  std::map<int32_t, std::vector<BattleRewardInfo>> _battleRewards;
};

}  // namespace Ostrelvane::Data
