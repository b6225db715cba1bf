#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Data {

class Currency;

// The attendance day after `attendDay`: day 1 again after WEEK_DAY (or from a day out of range).
[[nodiscard]] int32_t NextAttendanceDay(int32_t attendDay) noexcept;

// The seven-day attendance: each day's rewards, and the player's claims as the backend last
// reported them. The backend decides and grants a claim.
class Attendance {
 public:
  class RewardInfo {
   public:
    RewardType type = RewardType::NONE;
    int32_t count = 0;
    std::string icon;  // the currency's; empty without a currency entry
    std::string slot;
    std::string tipName;
    std::string tipDesc;
  };

  class AttendanceInfo {
   public:
    void SetRewardState(RewardState state) noexcept { rewardState = state; }
    int32_t day = 0;
    std::vector<RewardInfo> rewards;
    RewardState rewardState = RewardState::None;
  };

  void Initialize(const Currency& currency);
  [[nodiscard]] AttendanceInfo* GetAttendanceInfo(int32_t day) noexcept;
  void SetAttendanceStartDate(DateTime v) noexcept { _attendanceStartDate = v; }
  void SetAttendTime(DateTime v) noexcept { _lastAttendTime = v; }
  void SetAttendDay(int32_t v) noexcept { _attendDay = v; }

  // The day to take next.
  [[nodiscard]] int32_t NextDay() const noexcept { return NextAttendanceDay(_attendDay); }
  // Whether that day can be taken at the game time: a new game day has begun since the last
  // claim. A claim at 01:00 sharp waits for the next day's reset.
  [[nodiscard]] bool CanAttend(DateTime now) const noexcept { return IsNewGameDay(_lastAttendTime, now); }

  [[nodiscard]] DateTime attendanceStartDate() const noexcept { return _attendanceStartDate; }
  [[nodiscard]] DateTime lastAttendTime() const noexcept { return _lastAttendTime; }
  [[nodiscard]] int32_t attendDay() const noexcept { return _attendDay; }
  [[nodiscard]] const std::vector<AttendanceInfo>& attendanceInfos() const noexcept {
    return _attendanceInfos;
  }

 private:
  DateTime _attendanceStartDate = NEVER;
  DateTime _lastAttendTime = NEVER;
  int32_t _attendDay = 0;
  std::vector<AttendanceInfo> _attendanceInfos;
};

}  // namespace Ostrelvane::Data
