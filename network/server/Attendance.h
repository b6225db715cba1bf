#pragma once
#include <vector>

#include "data/GameTime.h"
#include "network/server/Data.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The seven-day attendance: its start date, the last claimed day and time; the days' rewards.
class Attendance final : public Data {
 public:
  struct RewardInfo {
    RewardType type = RewardType::NONE;
    int32_t count = 0;
  };
  struct AttendanceInfo {
    int32_t day = 0;
    std::vector<RewardInfo> rewards;
    Ostrelvane::Data::RewardState rewardState = Ostrelvane::Data::RewardState::None;  // never stored
  };

  Attendance();

  [[nodiscard]] std::string GetTableName() const override { return "Attendance"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  void SetAttendaceStartDate(DateTime time) { attendanceStartDate = time; }
  void SetAttendTime(DateTime time) { lastAttendTime = time; }
  void SetAttendDay(int32_t day) { attendDay = day; }
  [[nodiscard]] const AttendanceInfo* GetAttendanceInfo(int32_t day) const;

  DateTime attendanceStartDate = Ostrelvane::Data::NEVER;
  DateTime lastAttendTime = Ostrelvane::Data::NEVER;
  int32_t attendDay = 0;
  std::vector<AttendanceInfo> attendanceInfos;  // by first appearance of each day
};

}  // namespace Ostrelvane::Network::BackendServer
