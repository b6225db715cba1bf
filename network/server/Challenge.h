#pragma once
#include <vector>

#include "base/BigInteger.h"
#include "network/server/Data.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The "Challenge" row: per challenge chapter ("ch_{chapter}") whether it was cleared, the clear
// time and the tiers whose rewards were taken; with the chapters' clear tiers.
class Challenge final : public Data {
 public:
  struct ChallengeRewardInfo {
    RewardType type = RewardType::NONE;
    BigInteger count;
  };
  struct ChallengeClearInfo {
    float clearTime = 0;  // the play time the tier asks for, in seconds
    std::vector<ChallengeRewardInfo> rewards;
  };
  struct ChallengeInfo {
    int32_t chapter = 0;
    bool clear = false;
    float clearTime = 0;  // whole seconds
    int32_t obtainedRewardCount = 0;
    std::vector<ChallengeClearInfo> clearInfo;
  };

  Challenge();

  [[nodiscard]] std::string GetTableName() const override { return "Challenge"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] ChallengeInfo* GetChallengeInfo(int32_t chapter);
  [[nodiscard]] const std::vector<ChallengeInfo>& challengeInfos() const noexcept { return _challengeinfos; }
  [[nodiscard]] std::vector<ChallengeInfo>& challengeInfos() noexcept { return _challengeinfos; }

 private:
  std::vector<ChallengeInfo> _challengeinfos;  // only chapters that have tiers
};

}  // namespace Ostrelvane::Network::BackendServer
