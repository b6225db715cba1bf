#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/GameTime.h"
#include "tables/LinkType.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

class Currency;
class Dna;
class Item;
class Shop;
class Stage;
class User;

// The seven-day mission event: each day's missions, the medal tiers, and the player's claims as
// the backend last reported them, with the progress of each mission kind read from the other
// data objects at the moment of asking.
class SevenDayMission {
 public:
  class RewardInfo {
   public:
    RewardType type = RewardType::NONE;
    int32_t value = 0;  // a count, or the item idx of an equipment reward
    std::string icon;
    std::string slot;
    std::string tipName;
    std::string tipDesc;
  };

  class SevenDayMissionInfo {
   public:
    void SetRewardState(RewardState state) noexcept { rewardState = state; }
    int32_t day = 0;
    int32_t idx = 0;
    std::string name;
    MissionType missionType = MissionType::NONE;
    int32_t value01 = 0;
    int32_t value02 = 0;
    RewardInfo reward;
    int32_t medalCount = 0;
    LinkType linkType = LinkType::NONE;
    RewardState rewardState = RewardState::None;
  };

  class SevenDayMedalRewardInfo {
   public:
    void SetRewardState(RewardState state) noexcept { rewardState = state; }
    int32_t medalGroup = 0;  // the medals it needs
    bool isBox = false;
    std::vector<RewardInfo> rewards;
    RewardState rewardState = RewardState::None;
  };

  // The objects the progress is read from; the owner binds them once they all exist.
  struct Sources {
    const User* user = nullptr;
    const Stage* stage = nullptr;
    const Dna* dna = nullptr;
    const Item* item = nullptr;
    const Currency* currency = nullptr;
    const Shop* shop = nullptr;
  };

  void Initialize(const Currency& currency, const Item& item);
  void Bind(Sources sources) noexcept { _sources = sources; }

  [[nodiscard]] SevenDayMissionInfo* GetMissionInfo(int32_t idx) noexcept;
  [[nodiscard]] SevenDayMedalRewardInfo* GetMedalReward(int32_t medalGroup) noexcept;
  void SetMissionStartDate(DateTime date) noexcept { _missionStartDate = date; }

  // The player's progress for a single-value kind. Chapter clears count the chapters won (the
  // reached chapter less one), so "clear N chapters" completes on the N-th win; big-integer
  // totals are clamped to the int range, never wrapped.
  [[nodiscard]] int32_t GetMissionInfo(MissionType type) const noexcept;
  // The worn pieces reaching the level or grade, for the two counting kinds; 0 for the others.
  [[nodiscard]] int32_t GetMissionInfo(MissionType type, int32_t value) const;
  [[nodiscard]] bool IsComplete(const SevenDayMissionInfo& mission) const;
  // The medals of every taken mission.
  [[nodiscard]] int32_t MedalCount() const noexcept;
  // Take once taken, BeRewarded once enough medals, None before.
  [[nodiscard]] RewardState TierState(const SevenDayMedalRewardInfo& tier) const noexcept;
  // Whole calendar days (UTC) from the start date to the game time, floored at 0; day d is open
  // when d is at most this + 1.
  [[nodiscard]] int32_t DaysSinceStart(DateTime now) const noexcept;
  // The event shows until 8 days after its start.
  [[nodiscard]] bool IsRunning(DateTime now) const noexcept;

  [[nodiscard]] DateTime missionStartDate() const noexcept { return _missionStartDate; }
  // Day to missions, days in the order of their first row.
  [[nodiscard]] const std::vector<std::pair<int32_t, std::vector<SevenDayMissionInfo>>>& missionInfos()
      const noexcept {
    return _missionInfos;
  }
  [[nodiscard]] const std::vector<SevenDayMedalRewardInfo>& medalRewardInfos() const noexcept {
    return _medalRewardInfos;
  }

 private:
  DateTime _missionStartDate = NEVER;
  std::vector<std::pair<int32_t, std::vector<SevenDayMissionInfo>>> _missionInfos;
  std::vector<SevenDayMedalRewardInfo> _medalRewardInfos;
  Sources _sources;
};

}  // namespace Ostrelvane::Data
