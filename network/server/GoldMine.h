#pragma once
#include <vector>

#include "base/BigInteger.h"
#include "network/server/Data.h"

namespace Ostrelvane::Network::BackendServer {

// The gold mine's rewards per chapter; design rows only, never read from or written to the backend.
class GoldMine final : public Data {
 public:
  struct GoldMineRewardInfo {
    int32_t chapter = 0;
    BigInteger goldReward;
    BigInteger extraReward;
  };

  GoldMine();

  [[nodiscard]] std::string GetTableName() const override { return "GoldMine"; }
  [[nodiscard]] const GoldMineRewardInfo* GetGoldMineRewardInfo(int32_t chapter) const;

  std::vector<GoldMineRewardInfo> goldMineRewardInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
