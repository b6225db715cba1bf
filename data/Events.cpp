// Attendance and the growth fund.
#include "data/Attendance.h"
#include "data/Currency.h"
#include "data/GrowthFund.h"
#include "tables/GrowthFund.h"
#include "tables/SevenDayAttendance.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Data {

// The reset is at 01:00 and the answer is strictly later than the input: 00:30 gives 01:00 the
// same day, while 01:00 exactly gives 01:00 the next day.
DateTime NextDailyReset(DateTime time) noexcept {
  using namespace std::chrono;
  const DateTime resetToday = floor<days>(time) + hours(1);
  return time < resetToday ? resetToday : resetToday + days(1);
}

void Attendance::Initialize(const Currency& currency) {
  BGData::SevenDayAttendance::ForEachEntity([&](BGData::SevenDayAttendance& row) {
    RewardInfo reward{row.reward_type(), row.reward_count(), {}, {}, row.tip_name(), row.tip_desc()};
    // The currency data must be built before this runs. A reward that is no known currency keeps
    // an empty icon and slot.
    if (const Currency::CurrencyInfo* info = currency.GetCurrencyInfo(row.reward_type())) {
      reward.icon = info->icon;
      reward.slot = info->slot;
    }
    // Rows of one day join its entry even when they are not adjacent; days stand in the order
    // first met.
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
  // After the last day of the week the count starts again at 1, as it does for a negative value; 0
  // gives 1 and 3 gives 4.
  return _attendDay >= Table::Constraints::WEEK_DAY || _attendDay < 0 ? 1 : _attendDay + 1;
}

const GrowthFund::GrowthFundInfo::RewardInfo* GrowthFund::GrowthFundInfo::GetRewardInfo(
    GrowthFundRewardType type) const noexcept {
  auto it = rewardInfos.find(type);
  return it != rewardInfos.end() ? &it->second : nullptr;
}

void GrowthFund::GrowthFundInfo::SetTakeReward(GrowthFundRewardType type, bool take) noexcept {
  auto it = rewardInfos.find(type);
  // A type without an entry is ignored; using find avoids creating an empty reward for it.
  if (it != rewardInfos.end()) it->second.SetTake(take);
}

void GrowthFund::Initialize() {
  BGData::GrowthFund::ForEachEntity([&](BGData::GrowthFund& row) {
    GrowthFundInfo info{row.idx(), row.sort(), row.m_type(), row.m_count(), {}};
    // Every row gets all three reward kinds, untaken, so lookups by these kinds succeed on any
    // built entry.
    info.rewardInfos[GrowthFundRewardType::Free] = {row.free_reward_type(), row.free_reward_count(), false};
    info.rewardInfos[GrowthFundRewardType::AD] = {row.ad_reward_type(), row.ad_reward_count(), false};
    info.rewardInfos[GrowthFundRewardType::Paid] = {row.paid_reward_type(), row.paid_reward_count(), false};
    _growthFundInfos.push_back(std::move(info));
  });
}

GrowthFund::GrowthFundInfo* GrowthFund::GetGrowthFundInfo(int32_t idx) noexcept {
  for (GrowthFundInfo& info : _growthFundInfos) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

void GrowthFund::SetTakeReward(int32_t idx, GrowthFundRewardType type, bool take) noexcept {
  // An unknown idx changes nothing and is not reported to the caller.
  if (GrowthFundInfo* info = GetGrowthFundInfo(idx)) info->SetTakeReward(type, take);
}

}  // namespace Ostrelvane::Data
