/*
 * Groups the attendance rows into one entry per day and works out which day follows a claim.
 */
#include "data/Attendance.h"

#include "data/Currency.h"
#include "tables/SevenDayAttendance.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Data {

int32_t NextAttendanceDay(int32_t attendDay) noexcept {
  // If WEEK_DAY is 7, day 0 gives 1, day 6 gives 7, and both 7 and -1 give 1.
  return attendDay >= Table::Constraints::WEEK_DAY || attendDay < 0 ? 1 : attendDay + 1;
}

void Attendance::Initialize(const Currency& currency) {
  BGData::SevenDayAttendance::ForEachEntity([&](BGData::SevenDayAttendance& row) {
    RewardInfo reward{row.reward_type(), row.reward_count(), {}, {}, row.tip_name(), row.tip_desc()};
    if (const Currency::CurrencyInfo* info = currency.GetCurrencyInfo(row.reward_type())) {
      reward.icon = info->icon;
      reward.slot = info->slot;
    }
    // Rows of one day need not be adjacent: day groups 1, 2, 1 yield two entries, the first with
    // two rewards in table order.
    if (AttendanceInfo* day = GetAttendanceInfo(row.day_group())) {
      day->rewards.push_back(std::move(reward));
    } else {
      _attendanceInfos.push_back({row.day_group(), {std::move(reward)}, RewardState::None});
    }
  });
}

Attendance::AttendanceInfo* Attendance::GetAttendanceInfo(int32_t day) noexcept {
  for (AttendanceInfo& info : _attendanceInfos) {
    if (info.day == day) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
