/*
 * Groups the attendance table's rows by day when the object is built, then fills the player's
 * start date and last claim from a stored row.
 */
#include "network/server/Attendance.h"

#include "network/server/BackendHelper.h"
#include "tables/SevenDayAttendance.h"

namespace Ostrelvane::Network::BackendServer {

Attendance::Attendance() {
  BGData::SevenDayAttendance::ForEachEntity([&](BGData::SevenDayAttendance& row) {
    const RewardInfo reward{row.reward_type(), row.reward_count()};
    // Rows of one day join one entry: day groups 1, 1, 2 give two entries, the first with two
    // rewards.
    for (auto& info : attendanceInfos) {
      if (info.day == row.day_group()) {
        info.rewards.push_back(reward);
        return;
      }
    }
    attendanceInfos.push_back({row.day_group(), {reward}, Ostrelvane::Data::RewardState::None});
  });
}

void Attendance::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  attendanceStartDate = ReadTime(row, BackendHelper::EventStartDateName, attendanceStartDate);
  if (!row.is_object()) return;
  // The column "day" holds an object with "day" and "ts"; without that column both fields keep
  // their old values.
  if (auto it = row.find(BackendHelper::AttendanceDayName); it != row.end()) {
    attendDay = ReadInt(*it, BackendHelper::AttendanceDayName, 0);
    lastAttendTime = ReadTime(*it, BackendHelper::TimeStampName, Ostrelvane::Data::NEVER);
  }
}

const Attendance::AttendanceInfo* Attendance::GetAttendanceInfo(int32_t day) const {
  for (const auto& info : attendanceInfos)
    if (info.day == day) return &info;
  return nullptr;
}

}  // namespace Ostrelvane::Network::BackendServer
