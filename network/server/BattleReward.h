#pragma once
#include <map>
#include <span>
#include <vector>

#include "network/server/Data.h"
#include "platform/engine/Random.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The battle-reward groups the challenge, attendance, medal and patrol requests draw from; design
// rows only, never read from or written to the backend.
class BattleReward final : public Data {
 public:
  struct BattleRewardInfo {
    int32_t group = 0;
    RewardType type = RewardType::NONE;
    int32_t rarity = 0;  // the weight in a random pick
    int32_t idx = 0;
    int32_t count = 0;
  };

  BattleReward();

  [[nodiscard]] std::string GetTableName() const override { return "BattleRewrad"; }
  [[nodiscard]] const std::vector<BattleRewardInfo>* GetBattleRewardInfos(int32_t group) const;

  // One row of the group: none without rows, the row itself for a group of one, else a weighted
  // pick by rarity through the game's one seeded generator (nothing when every weight is 0).
  [[nodiscard]] static const BattleRewardInfo* GetRandomRewardInfo(const BattleReward& mirror, int32_t group,
                                                                   Engine::Random::Generator& random);
  // A position in `rows` by the exact weighted choice, or -1.
  [[nodiscard]] static int32_t GetRandomChoose(std::span<const BattleRewardInfo> rows);

  std::map<int32_t, std::vector<BattleRewardInfo>> battleRewards;
};

}  // namespace Ostrelvane::Network::BackendServer
