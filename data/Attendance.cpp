#include "data/Attendance.h"

#include "data/Currency.h"
#include "tables/SevenDayAttendance.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Data {

DateTime NextDailyReset(DateTime time) noexcept {
  using namespace std::chrono;
  const DateTime resetToday = floor<days>(time) + hours(1);
  return time < resetToday ? resetToday : resetToday + days(1);
}

void Attendance::Initialize(const Currency& currency) {
  BGData::SevenDayAttendance::ForEachEntity([&](BGData::SevenDayAttendance& row) {
    RewardInfo reward{row.reward_type(), row.reward_count(), {}, {}, row.tip_name(), row.tip_desc()};
    if (const Currency::CurrencyInfo* info = currency.GetCurrencyInfo(row.reward_type())) {
      reward.icon = info->icon;
      reward.slot = info->slot;
    }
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

int32_t Attendance::NextDay() const noexcept {
  return _attendDay >= Table::Constraints::WEEK_DAY || _attendDay < 0 ? 1 : _attendDay + 1;
}

}  // namespace Ostrelvane::Data
