/*
 * Shows the attendance rewards day by day and sends the claim for one. Initialize lists the days;
 * Show runs UpdateInfo, which derives a state for each day and hands it to the row at the same
 * position. A row's button passes its day number to OnClickReceiveButton, and a successful reply
 * redraws the rows before the popup's manager gets the rewards. Without an earlier Initialize,
 * UpdateInfo has no data and returns.
 */
#include "ui/lobby/AttendancePopup.h"

#include <algorithm>
#include <string>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "tables/TableConstraints.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Tooltips.h"

namespace Ostrelvane::UI {

using Data::RewardState;

void AttendanceRewardItem::Awake() {
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([this] {
      const auto* slot = _slot.Get();
      // With no slot image the tooltip gets the zero position instead of reading through null.
      const Engine::Vector3 at =
          slot != nullptr ? slot->GetGameObject().GetTransform().Position() : Engine::Vector3{};
      Tooltip::ShowTooltip(at.x, at.y, _data.tipName, _data.tipDesc);
    });
}

void AttendanceRewardItem::Set(const Data::Attendance::RewardInfo& data) {
  // The click handler reads this copy, so the tooltip follows the latest Set without a new
  // subscription.
  _data = data;
  if (auto* icon = _icon.Get()) icon->SetSprite(data.icon);
  if (auto* slot = _slot.Get()) slot->SetSprite(data.slot);
  if (auto* count = _count.Get()) count->SetText("x " + std::to_string(data.count));
}

void AttendanceItem::Awake() {
  if (auto* button = _receiveButton.Get())
    button->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnClickReceiveButton(_data.day);
    });
}

void AttendanceItem::Set(const Data::Attendance::AttendanceInfo& data) {
  _data = data;
  if (auto* rewards = _rewards.Get()) rewards->Set<AttendanceRewardItem>(data.rewards);
  UpdateInfo();
}

void AttendanceItem::UpdateInfo() {
  if (auto* rewarded = _rewarded.Get()) rewarded->SetActive(_data.rewardState == RewardState::Take);
  // BeRewarded alone enables the button, highlights the background and replaces the day label;
  // otherwise day 3 reads "3" followed by the localized ending.
  const bool claimable = _data.rewardState == RewardState::BeRewarded;
  if (auto* button = _receiveButton.Get()) button->SetInteractable(claimable);
  if (auto* background = _background.Get())
    background->SetSprite(claimable ? BACKGROUND_HIGHLIGHT_IMAGE_PATH : BACKGROUND_NORMAL_IMAGE_PATH);
  if (auto* day = _day.Get())
    day->SetText(claimable ? Localization::Get("info_028")
                           : std::to_string(_data.day) + Localization::Get("Event_attendance_002"));
}

void AttendancePopup::Initialize(const Data::Attendance* attendance) {
  _attendance = attendance;
  for (auto& row : _attendances)
    if (auto* item = row.Get()) item->SetManager(this);
  if (attendance == nullptr) return;
  for (const auto& info : attendance->attendanceInfos()) {
    // Compares day numbers with those already listed, so a repeated day or a second Initialize
    // adds no second entry.
    const bool known = std::any_of(_attendanceInfos.begin(), _attendanceInfos.end(),
                                   [&](const auto& added) { return added.day == info.day; });
    if (!known) _attendanceInfos.push_back({info.day, info.rewards, RewardState::None});
  }
}

void AttendancePopup::Show() {
  ManagedUIPanel::Show();
  UpdateInfo();
}

void AttendancePopup::UpdateInfo() {
  if (_attendance == nullptr) return;
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  const Data::DateTime now = network != nullptr ? network->GetCurrentTime() : Data::NEVER;
  // The game day's turn, as the backend judges a claim: 01:00 UTC after the last one.
  const bool resetPassed = _attendance->CanAttend(now);
  // Serves as the count of days taken and the position of the next one. With 3 taken and the turn
  // passed, rows 0 to 2 are Take, row 3 is BeRewarded and later ones None; before the turn row 3
  // is None as well. After a full week it drops to 0 once the turn has passed, which makes the
  // first row claimable again.
  int32_t index = _attendance->attendDay();
  if (resetPassed && index + 1 > Table::Constraints::WEEK_DAY) index = 0;  // a new week
  for (int32_t i = 0; i < static_cast<int32_t>(_attendanceInfos.size()); ++i) {
    auto& info = _attendanceInfos[static_cast<size_t>(i)];
    info.SetRewardState(i < index                   ? RewardState::Take
                        : i == index && resetPassed ? RewardState::BeRewarded
                                                    : RewardState::None);
  }
  for (size_t i = 0; i < _attendances.size() && i < _attendanceInfos.size(); ++i)
    if (auto* item = _attendances[i].Get()) item->Set(_attendanceInfos[i]);
}

void AttendancePopup::OnClickReceiveButton(int32_t day) {
  const bool known = std::any_of(_attendanceInfos.begin(), _attendanceInfos.end(),
                                 [day](const auto& info) { return info.day == day; });
  if (!known) return;
  Loading::Show();
  Engine::Ref<AttendancePopup> self(this);
  Network::NetworkManager::RequestReceiveAttendanceReward(
      day, [self](bool success, const std::vector<Data::Reward>& rewards) {
        // Comes before the checks so that the indicator is also taken down after a failure or when
        // the popup is gone by the time of the reply.
        Loading::Hide();
        auto* popup = self.Get();
        if (popup == nullptr || !success) return;
        popup->UpdateInfo();
        if (popup->_manager != nullptr) popup->_manager->ReceiveAttendnaceReward(rewards);
      });
}

}  // namespace Ostrelvane::UI
