/*
 * Links the attendance rows, their popup and the popup's owner through two small interfaces. A
 * claim travels up from a row as a day number, through the interface the popup implements, and the
 * received rewards go on through the one its owner implements. States travel down as
 * AttendanceInfo copies, so a row draws from its own data between two calls of Set.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "data/Attendance.h"
#include "data/Reward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

class IAttendanceItemUIManager {
 public:
  virtual ~IAttendanceItemUIManager() = default;
  virtual void OnClickReceiveButton(int32_t day) = 0;
};

class IAttendancePopupUIManager {
 public:
  virtual ~IAttendancePopupUIManager() = default;
  virtual void ReceiveAttendnaceReward(const std::vector<Data::Reward>& rewards) = 0;
};

// One reward of a day; touching it tells what it is.
class AttendanceRewardItem : public Engine::Component,
                             public IListElementPresenter<Data::Attendance::RewardInfo> {
 public:
  void Awake() override;
  void Set(const Data::Attendance::RewardInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Gui::Button> _button;

 private:
  Data::Attendance::RewardInfo _data;
};

// One day of the week: its rewards, taken or claimable.
class AttendanceItem : public ManagedUIObject<IAttendanceItemUIManager> {
 public:
  static constexpr const char* BACKGROUND_NORMAL_IMAGE_PATH = "attendance_pop_up_4";
  static constexpr const char* BACKGROUND_HIGHLIGHT_IMAGE_PATH = "attendance_pop_up_5";

  void Awake() override;
  void Set(const Data::Attendance::AttendanceInfo& data);
  void UpdateInfo();

  Engine::Ref<AtlasImage> _background;
  Engine::Ref<Gui::Text> _day;
  Engine::Ref<Engine::GameObject> _rewarded;
  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Gui::Button> _receiveButton;

 private:
  Data::Attendance::AttendanceInfo _data;
};

// The week's attendance: the rows placed in the template, the next day claimable once the game
// day has turned since the last claim.
class AttendancePopup : public ManagedUIPanel<IAttendancePopupUIManager>, public IAttendanceItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "AttendancePopup";
  static constexpr int32_t CANVAS = 4;

  using ManagedUIPanel::Show;
  // Call before Show; the rows also receive their manager here, and without it their buttons do
  // nothing.
  void Initialize(const Data::Attendance* attendance);
  void Show() override;
  void OnClickReceiveButton(int32_t day) override;
  void UpdateInfo();

  // Returns the popup's own list, not a copy: a later Initialize may append to it and invalidate
  // references to its elements.
  [[nodiscard]] const std::vector<Data::Attendance::AttendanceInfo>& attendanceInfos() const noexcept {
    return _attendanceInfos;
  }

  // Order matters: row i shows entry i of _attendanceInfos, and surplus rows are left untouched.
  std::vector<Engine::Ref<AttendanceItem>> _attendances;

 private:
  // Borrowed, not owned: the object must outlive the popup's use of it, since UpdateInfo reads it
  // again on each refresh.
  const Data::Attendance* _attendance = nullptr;
  std::vector<Data::Attendance::AttendanceInfo> _attendanceInfos;
};

}  // namespace Ostrelvane::UI
