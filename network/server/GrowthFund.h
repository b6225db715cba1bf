#pragma once
#include <map>
#include <vector>

#include "data/GrowthFund.h"
#include "network/server/Data.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Network {
struct GrowthFund;
}

namespace Ostrelvane::Network::BackendServer {

// The growth fund: per step ("g_{idx}") which of its free, ad and paid tracks were taken.
class GrowthFund final : public Data {
 public:
  struct GrowthFundInfo {
    struct RewardInfo {
      RewardType type = RewardType::NONE;
      int32_t count = 0;
      bool taken = false;
      void SetTake(bool value) { taken = value; }
    };
    int32_t idx = 0;
    MissionType missionType{};
    int32_t missionCount = 0;
    std::map<Ostrelvane::Data::GrowthFundRewardType, RewardInfo> rewardInfos;  // all three tracks

    [[nodiscard]] const RewardInfo* GetRewardInfo(Ostrelvane::Data::GrowthFundRewardType track) const;
    void SetTakeReward(Ostrelvane::Data::GrowthFundRewardType track, bool take);
    // The answer's record of this step.
    operator Network::GrowthFund() const;  // NOLINT: implicit, an answer's list takes the row
  };

  GrowthFund();

  [[nodiscard]] std::string GetTableName() const override { return "GrowthFund"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] GrowthFundInfo* GetGrwothFundInfo(int32_t idx);
  [[nodiscard]] const std::vector<GrowthFundInfo>& growthFundInfos() const noexcept {
    return _growthFundInfos;
  }

 private:
  std::vector<GrowthFundInfo> _growthFundInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
