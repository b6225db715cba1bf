#pragma once
#include <vector>

#include "data/GameTime.h"
#include "network/server/Data.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The seven-day mission event: its start date and the claimed state of each mission ("sm_{idx}")
// and medal group ("mr_{group}").
class SevenDayMission final : public Data {
 public:
  struct RewardInfo {
    RewardType type = RewardType::NONE;
    int32_t count = 0;  // for a medal's equipment reward, the equipment row's idx
  };
  struct SevenDayMissionInfo {
    int32_t idx = 0;
    RewardInfo rewards;
    Ostrelvane::Data::RewardState rewardState = Ostrelvane::Data::RewardState::None;
    void SetRewardState(Ostrelvane::Data::RewardState state) { rewardState = state; }
  };
  struct SevenDayMedalRewardInfo {
    int32_t medalGroup = 0;
    std::vector<RewardInfo> rewards;
    Ostrelvane::Data::RewardState rewardState = Ostrelvane::Data::RewardState::None;
    void SetRewardState(Ostrelvane::Data::RewardState state) { rewardState = state; }
  };

  SevenDayMission();

  [[nodiscard]] std::string GetTableName() const override { return "SevenDayMission"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  void SetEventStartDate(DateTime time) { eventStartDate = time; }
  [[nodiscard]] SevenDayMissionInfo* GetMissionInfo(int32_t idx);
  [[nodiscard]] SevenDayMedalRewardInfo* GetMedalRewardInfo(int32_t group);

  DateTime eventStartDate = Ostrelvane::Data::NEVER;
  std::vector<SevenDayMissionInfo> sevenDayMissionInfos;
  std::vector<SevenDayMedalRewardInfo> sevenDayMedalRewardInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
