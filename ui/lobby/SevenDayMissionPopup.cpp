/*
 * Drives the seven-day mission popup: day tabs, mission rows with a claim or shortcut button, and
 * a track of medal tiers. Show sets up tabs, badges and the countdown, and OnSelect computes
 * progress and claim state for the chosen day and fills the rows. Tabs, rows and tier slots report
 * back through manager pointers to the popup, which sends one claim at a time and refreshes its
 * view from the mission data when the reply succeeds. Initialize supplies that data and has to run
 * before Show. The badges read the network manager's data themselves, not the popup's copies.
 */
#include "ui/lobby/SevenDayMissionPopup.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/framework/MessagePopup.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {

namespace {

using std::chrono::days;

Network::NetworkManager* Net() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

Data::DateTime Now() {
  auto* network = Net();
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}

// For these types value01 selects which items count and value02 is how many are needed; for the
// rest value01 itself is the goal.
bool Counting(MissionType type) {
  return type == MissionType::M_GRADE_ITEM_EQUIP_COUNT || type == MissionType::M_ITEM_LEVEL_COUNT;
}

int32_t Progress(const Data::SevenDayMission& mission, MissionType type, int32_t value01) {
  return Counting(type) ? mission.GetMissionInfo(type, value01) : mission.GetMissionInfo(type);
}

// Missions are claimed until start + 7 days; the tiers a day longer.
bool MissionClaimsClosed(const Data::SevenDayMission& mission, Data::DateTime now) {
  // An event without a start date counts as closed. The limit is inclusive: at exactly start + 7
  // days a claim is still open.
  return mission.missionStartDate() == Data::NEVER || now > mission.missionStartDate() + days(7);
}

// A mission of the day done and not taken, while missions are claimed.
bool DayHasClaim(const Data::SevenDayMission& mission, int32_t day, Data::DateTime now) {
  if (MissionClaimsClosed(mission, now)) return false;
  for (const auto& [d, missions] : mission.missionInfos()) {
    if (d != day) continue;
    for (const auto& m : missions)
      if (m.rewardState != RewardState::Take && mission.IsComplete(m)) return true;
  }
  return false;
}

void SetPlain(Gui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

}  // namespace

namespace SevenDay {

int32_t MissionInfo::Target() const noexcept {
  return Counting(missionType) ? value02 : value01;
}

// Maps a medal count onto a track where the tiers sit at equal distances, whatever the gaps
// between their medal values. Tier i lies at position i + 1, and counts in between are
// interpolated. With tiers 10, 20 and 60, a count of 5 gives 0.5, 15 gives 1.5 and 40 gives 2.5.
// The groups must be in ascending order.
float SlideValue(float c, const std::vector<int32_t>& groups) {
  const auto n = static_cast<int32_t>(groups.size());
  for (int32_t i = 0; i + 1 < n; ++i) {
    const auto gi = static_cast<float>(groups[static_cast<size_t>(i)]);
    const auto next = static_cast<float>(groups[static_cast<size_t>(i) + 1]);
    if (c < gi) return gi > 0 ? c / gi + static_cast<float>(i) : static_cast<float>(i);
    if (c <= next)
      return next > gi ? (c - gi) / (next - gi) + static_cast<float>(i + 1) : static_cast<float>(i + 1);
  }
  // A count past the last tier comes back unscaled, such as 70 for tiers 10, 20 and 60;
  // UpdateSlide cuts it to the slider's maximum.
  return c;
}

// Gives days and hours up to the calendar day on which mission claims end, then hours and minutes.
// Both count down to start + 8 days. With a start on day 0 at 10:00, day 2 at 12:00 leaves 5 days
// 22 hours, and day 8 at 07:30 leaves 2 hours 30 minutes.
std::string RemainText(const Data::SevenDayMission& mission, Data::DateTime now) {
  const Data::DateTime start = mission.missionStartDate();
  if (start == Data::NEVER) return {};
  const auto missionEnd = std::chrono::floor<days>(start + days(7));
  const auto today = std::chrono::floor<days>(now);
  // The time left stops at zero once the tiers close.
  const auto span = std::max(std::chrono::duration_cast<std::chrono::seconds>(start + days(8) - now),
                             std::chrono::seconds(0));
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(span).count();
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(span).count() % 60;
  if (today <= missionEnd)
    return FormatText(Localization::Get("Event_7day_name_014"), hours / 24, hours % 24);
  // Less than a day is left here, so hours % 24 drops nothing.
  return FormatText(Localization::Get("Event_7day_name_013"), hours % 24, minutes);
}

}  // namespace SevenDay

// ---- day tab ----

void SevenDayMissionButton::Initiaize(int32_t day, int32_t remainDay,
                                      ISevenDayMissionButtonManager* manager) {
  _day = day;
  _remainDay = remainDay;
  // A tab opens once no days remain. With two days passed, day 3 gets 2 - 2 = 0 and is open, while
  // day 4 gets 3 - 2 = 1 and stays locked.
  _unlocked = remainDay < 1;
  _manager = manager;
  Relabel();
  UpdateUnlock();
}

void SevenDayMissionButton::Relabel() {
  SetPlain(_dayText.Get(), FormatText("{0}{1}", _day, Localization::Get("Event_attendance_002")));
}

void SevenDayMissionButton::UpdateUnlock() {
  if (auto* lock = _lock.Get()) lock->SetActive(!_unlocked);
}

void SevenDayMissionButton::Select(bool selected) {
  if (auto* image = _buttonImage.Get()) image->SetSprite(selected ? ACTIVE_IMAGE : INACIVE_IMAGE);
}

void SevenDayMissionButton::OnClickedButton() {
  if (_unlocked) {
    if (_manager != nullptr) _manager->OnSelect(_day);
    return;
  }
  MessagePopup::ShowMessage(FormatText(Localization::Get("info_136"), _remainDay));
}

// ---- mission row ----

void SevenDayMissionItem::Awake() {
  if (auto* b = _shortCutButton.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

// Grades 0 to 5 map to equip_007 to equip_012, so grade 2 reads equip_009. Other values give an
// empty text instead of reading past the table.
std::string SevenDayMissionItem::GradeText(int32_t grade) {
  static constexpr const char* NAMES[] = {"equip_007", "equip_008", "equip_009",
                                          "equip_010", "equip_011", "equip_012"};
  if (grade < 0 || grade >= static_cast<int32_t>(std::size(NAMES))) return {};
  return Localization::Get(NAMES[grade]);
}

void SevenDayMissionItem::Set(const SevenDay::MissionInfo& data) {
  _idx = data.idx;
  SetPlain(_medalText.Get(), std::to_string(data.medalCount));
  const std::string format = Localization::Get(data.name);
  SetPlain(_nameText.Get(), data.missionType == MissionType::M_GRADE_ITEM_EQUIP_COUNT
                                ? FormatText(format, GradeText(data.value01), data.value02, data.clearValue)
                                : FormatText(format, data.value01, data.clearValue));
  const int32_t target = data.Target();
  if (auto* slider = _clearSlider.Get()) {
    // A target of 0 or less would leave the slider without a range, so the maximum is held at 1
    // and the bar is shown full.
    slider->_maxValue = static_cast<float>(std::max(target, 1));
    slider->SetValue(target > 0 ? static_cast<float>(data.clearValue) : 1.0f, false);
  }
  SetPlain(_slideValueText.Get(), FormatText("{0}/{1}", data.clearValue, target));
  SetPlain(_rewardValueText.Get(), std::to_string(data.reward.value));
  if (!data.reward.icon.empty())
    if (auto* icon = _rewardIcon.Get()) icon->SetSprite(data.reward.icon);
  const bool claim = data.rewardState == RewardState::BeRewarded;
  SetPlain(_buttonText.Get(), Localization::Get(claim ? "info_055" : "info_018"));
  if (auto* image = _buttonImage.Get()) image->SetSprite(claim ? TAKE_BUTTON_IMAGE : MOVE_BUTTON_IMAGE);
  const bool taken = data.rewardState == RewardState::Take;
  ItemViews::SetActive(_shortCutButton, !taken && !data.claimsClosed);
  ItemViews::SetActive(_alreadyTakeMark, taken);
  // The button has two jobs, and OnClick chooses between them by the state stored here, so its
  // label and its action come from the same value.
  _rewardState = data.rewardState;
  _linkType = data.linkType;
  _manager = data.manager;
}

void SevenDayMissionItem::OnClick() {
  if (_manager == nullptr) return;
  if (_rewardState == RewardState::BeRewarded) {
    _manager->GetReward(_idx);
  } else {
    _manager->OnMoveLink(_linkType);
  }
}

// ---- medal tier slot ----

void SevenDayMissionMedalRewardItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

// The icon numbers do not follow the order of the cases: amulet is 3, glove 4, belt 5 and boots 6.
// Reward types not listed get an empty name.
std::string SevenDayMissionMedalRewardItem::GetTypeIcon(RewardType type) {
  switch (type) {
    case RewardType::REWARD_WEAPON:
      return "equip_category_1";
    case RewardType::REWARD_ARMOR:
      return "equip_category_2";
    case RewardType::REWARD_BELT:
      return "equip_category_5";
    case RewardType::REWARD_AMULET:
      return "equip_category_3";
    case RewardType::REWARD_BOOTS:
      return "equip_category_6";
    case RewardType::REWARD_GLOVE:
      return "equip_category_4";
    default:
      return {};
  }
}

void SevenDayMissionMedalRewardItem::Set(const SevenDay::MedalRewardInfo& data) {
  _medalGroup = data.medalGroup;
  _manager = data.manager;
  _isBox = data.isBox;
  SetPlain(_medalCount.Get(), std::to_string(data.medalGroup));
  ItemViews::SetActive(_item, !_isBox);
  // A box's picture depends on its claim state and is left to UpdateTakeReward, which therefore
  // has to run after Set. Other slots are drawn from their first reward.
  if (_isBox || data.rewards.empty()) return;
  const auto& first = data.rewards.front();
  if (auto* image = _buttomImage.Get()) image->SetSprite(first.slot);
  if (auto* icon = _icon.Get()) icon->SetSprite(first.icon);
  if (auto* type = _typeIcon.Get()) type->SetSprite(GetTypeIcon(first.type));
}

void SevenDayMissionMedalRewardItem::UpdateTakeReward(RewardState state) {
  _state = state;
  const Engine::Color tint =
      state == RewardState::Take ? Engine::Color{0.5f, 0.5f, 0.5f, 1} : Engine::Color{1, 1, 1, 1};
  if (auto* image = _buttomImage.Get()) {
    image->SetColor(tint);
    if (_isBox) {
      switch (state) {
        case RewardState::None:
          image->SetSprite(DEFAULT_REWARD_IMAGE);
          break;
        case RewardState::BeRewarded:
          image->SetSprite(BEREWARDED_REWARD_IMAGE);
          break;
        case RewardState::Take:
          image->SetSprite(TAKE_REWARD_IMAGE);
          break;
        default:
          image->SetSprite("");
      }
    }
  }
  // A box shows a taken reward through its sprite; an item slot keeps its picture and gets tinted
  // icons and a check mark instead.
  if (!_isBox) {
    for (auto* image : {_icon.Get(), _typeIcon.Get(), _sMark.Get()})
      if (image != nullptr) image->SetColor(tint);
    ItemViews::SetActive(_checkMark, state == RewardState::Take);
  }
  ItemViews::SetActive(_glow, state == RewardState::BeRewarded);
}

void SevenDayMissionMedalRewardItem::OnClick() {
  if (_manager == nullptr) return;
  // A claimable tier is taken at once. Otherwise the tap previews the rewards, with the slot's
  // rectangle as the anchor for the tooltip.
  if (_state == RewardState::BeRewarded) {
    _manager->OnTakeReward(_medalGroup);
  } else {
    _manager->OnClicked(_medalGroup, _rewardRect.Get());
  }
}

// ---- badges ----

void NotifySevenDayMission::Notify(NotifyType /*type*/) {
  auto* network = Net();
  if (network == nullptr) return;
  const auto& mission = network->data().sevenDayMission();
  const Data::DateTime now = network->GetCurrentTime();
  bool shown = false;
  // Stops at the first day with something to claim, since one is enough to light the badge.
  for (int32_t day = 1; day <= 7 && !shown; ++day) shown = DayHasClaim(mission, day, now);
  Set(RedDotType::Normal);
  Show(shown);
}

void NotifySevenDayMissionButton::Notify(NotifyType /*type*/) {
  auto* network = Net();
  if (network == nullptr) return;
  const auto& mission = network->data().sevenDayMission();
  const Data::DateTime now = network->GetCurrentTime();
  // Same rule as the tabs: day 3 opens once two days have passed. _day has to be set through
  // SetDay first, which the popup's Show does before it registers the badge.
  const bool open = mission.DaysSinceStart(now) >= _day - 1;
  Set(RedDotType::Normal);
  Show(open && DayHasClaim(mission, _day, now));
}

// ---- popup ----

void SevenDayMissionPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* trigger = _eventTrigger.Get()) trigger->OnClick().Subscribe([this] { HideTooltip(true); });
  if (auto* scroll = _scrollView.Get())
    _scrollToken = scroll->OnValueChanged().Subscribe([this](Engine::Vector2) { HideTooltip(true); });
  _languageToken = LocalizedText::LanguageChanged().Subscribe([this] { Relabel(); });
}

void SevenDayMissionPopup::OnDestroy() {
  // The handler captures this; left subscribed, a later language change would call into a
  // destroyed popup.
  if (_languageToken != 0) LocalizedText::LanguageChanged().Unsubscribe(_languageToken);
  _languageToken = 0;
  ManagedUIPanel::OnDestroy();
}

void SevenDayMissionPopup::OnDisable() {
  if (_notifyManager != nullptr && !_notifyListeners.empty()) _notifyManager->UnRegister(_notifyListeners);
}

void SevenDayMissionPopup::ReleaseNotify() {
  // Unregistering needs both the manager and the list, so it runs before they are dropped.
  OnDisable();
  _notifyListeners.clear();
  _notifyManager = nullptr;
  _shortCutHandler = nullptr;
  _manager = nullptr;
}

void SevenDayMissionPopup::Initialize(Data::SevenDayMission* mission, const Data::Item* item,
                                      const Data::Currency* currency, ISevenDayMissionPopupManager* manager,
                                      IShortCutHandler* shortCutHandler, INotifyManager* notifyManager) {
  _mission = mission;
  _item = item;
  _currency = currency;
  _manager = manager;
  _shortCutHandler = shortCutHandler;
  _notifyManager = notifyManager;
  _notifyListeners.clear();
  if (item != nullptr && currency != nullptr) _looks = std::make_unique<DataRewardLooks>(*currency, *item);
  UpdateMissionInfo();
}

bool SevenDayMissionPopup::ClaimsClosed() const {
  return _mission == nullptr || MissionClaimsClosed(*_mission, Now());
}

// Copies the mission rows with progress 0 and claims open as placeholders; OnSelect works out the
// real values for the day it shows. A visible popup therefore needs OnSelect after this, as
// GetReward does.
void SevenDayMissionPopup::UpdateMissionInfo() {
  _infos.clear();
  if (_mission == nullptr) return;
  for (const auto& [day, missions] : _mission->missionInfos()) {
    auto& list = _infos[day];
    for (const auto& m : missions)
      list.push_back({m.idx, m.name, m.missionType, m.value01, m.value02, 0, m.reward, m.medalCount,
                      m.linkType, m.rewardState, false, this});
  }
  UpdateSlide();
}

void SevenDayMissionPopup::Show() {
  ManagedUIPanel::Show();
  const int32_t passedDays = _mission != nullptr ? _mission->DaysSinceStart(Now()) : 0;
  for (size_t i = 0; i < _buttons.size(); ++i) {
    auto* tab = _buttons[i].Get();
    if (tab == nullptr) continue;
    const auto day = static_cast<int32_t>(i) + 1;
    tab->Initiaize(day, static_cast<int32_t>(i) - passedDays, this);
    if (auto* badge = tab->GetGameObject().GetComponentInChildren<NotifySevenDayMissionButton>()) {
      badge->SetDay(day);
      INotifyListener* listener = badge;
      // Show can run repeatedly on the same tabs, so a badge is added only if the list does not
      // hold it yet.
      if (std::find(_notifyListeners.begin(), _notifyListeners.end(), listener) == _notifyListeners.end())
        _notifyListeners.push_back(listener);
    }
  }
  if (_notifyManager != nullptr) {
    // Removing the listeners first keeps a repeated Show from registering them twice.
    _notifyManager->UnRegister(_notifyListeners);
    _notifyManager->Register(_notifyListeners);
    _notifyManager->UpdateNotify(NotifyType::None);
  }
  OnSelect(_currentDay);
  // UpdateMedalRewardInfo sets the slider's maximum on its first run and UpdateSlide clamps to
  // that maximum, so the two must keep this order.
  UpdateMedalRewardInfo();
  UpdateSlide();
  // A countdown left from an earlier Show is stopped first, or two would run side by side.
  StopCoroutine(_remainRoutine);
  _remainRoutine = StartCoroutine(RemainTime(), Engine::RoutineSegment::RealtimeUpdate);
}

void SevenDayMissionPopup::Close() {
  ManagedUIPanel::Close();
  StopCoroutine(_remainRoutine);
}

void SevenDayMissionPopup::Hide() {
  StopCoroutine(_remainRoutine);
  HideTooltip(false);
  ManagedUIPanel::Hide();
}

// A hidden popup can skip this, as Show writes the tab and row texts anew. When open, OnSelect
// refills the rows, which also scrolls the list back to the top.
void SevenDayMissionPopup::Relabel() {
  if (!IsShow()) return;
  for (auto& tab : _buttons)
    if (auto* t = tab.Get()) t->Relabel();
  OnSelect(_currentDay);
}

// Has no exit of its own: Close and Hide stop it through _remainRoutine.
Engine::Routine SevenDayMissionPopup::RemainTime() {
  while (true) {
    // Formats read at each step, so a language change shows at once.
    if (_mission != nullptr) SetPlain(_remainTime.Get(), SevenDay::RemainText(*_mission, Now()));
    co_await Engine::Wait::RealSeconds(1);
  }
}

void SevenDayMissionPopup::OnSelect(int32_t day) {
  _currentDay = day;
  // A day without missions gets an empty list here, which is then handed to the presenter like the
  // others.
  auto& list = _infos[day];
  const bool closed = ClaimsClosed();
  for (auto& info : list) {
    info.clearValue = _mission != nullptr ? Progress(*_mission, info.missionType, info.value01) : 0;
    info.claimsClosed = closed;
    // A taken reward stays taken. Otherwise progress decides: with a target of 5, a value of 5 can
    // be claimed and 4 cannot, and once claims are closed neither can.
    if (info.rewardState != RewardState::Take)
      info.rewardState =
          !closed && info.clearValue >= info.Target() ? RewardState::BeRewarded : RewardState::None;
  }
  auto priority = [](RewardState s) {
    switch (s) {
      case RewardState::BeRewarded:
        return 0;
      case RewardState::None:
        return 1;
      case RewardState::Take:
        return 2;
      default:
        return 99;
    }
  };
  // Claimable rows come first, then unfinished ones, then taken ones. The stable sort keeps the
  // existing order among rows of equal state.
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
    return priority(a.rewardState) < priority(b.rewardState);
  });
  if (auto* presenter = _missionPresenter.Get()) presenter->Set<SevenDayMissionItem>(list);
  if (auto* scroll = _scrollView.Get()) scroll->SetScrollDistance({0, 0});
  for (auto& tab : _buttons)
    if (auto* t = tab.Get()) t->Select(t->Day() == _currentDay);
}

void SevenDayMissionPopup::OnMoveLink(LinkType linkType) {
  if (_shortCutHandler != nullptr) _shortCutHandler->OnTouch(linkType);
  Close();
}

void SevenDayMissionPopup::GetReward(int32_t idx) {
  // _requesting is shared with OnTakeReward, so one claim is under way at a time, whichever kind
  // it is.
  if (_requesting || ClaimsClosed()) return;
  _requesting = true;
  Loading::Show();
  // The reply may come after the popup is gone, so the callback holds a Ref and tests it instead
  // of capturing this.
  Engine::Ref<SevenDayMissionPopup> self(this);
  Network::NetworkManager::RequestReceiveSevenDayMissionReward(
      idx, [self](bool success, const std::vector<Data::Reward>& rewards) {
        auto* popup = self.Get();
        if (popup != nullptr) {
          popup->_requesting = false;
          if (success) {
            // The order matters: the copies are rebuilt first, then the tiers take in the new
            // medal total, and OnSelect last fills in the progress that the rebuild reset to 0.
            popup->UpdateMissionInfo();
            popup->UpdateMedalRewardInfo();
            popup->OnSelect(popup->_currentDay);
            if (popup->_manager != nullptr) popup->_manager->ReceiveSevenMissionReward(rewards);
            if (popup->_notifyManager != nullptr) popup->_notifyManager->UpdateNotify(NotifyType::None);
          }
        }
        // Reached on success, on failure and when the popup is gone, so the loading display shown
        // above does not stay up.
        Loading::Hide();
      });
}

int32_t SevenDayMissionPopup::GetMedalCount() const {
  return _mission != nullptr ? _mission->MedalCount() : 0;
}

void SevenDayMissionPopup::UpdateMedalRewardInfo() {
  if (_mission == nullptr) return;
  const int32_t total = GetMedalCount();
  SetPlain(_medalCount.Get(), std::to_string(total));
  // The tier lists are built on the first call and reused later. The last tier has a slot of its
  // own outside the presenter: 7 tiers put 6 in the presenter's list, while
  // _totalMedalRewardIInfos holds all 7 for the lookup in OnClicked.
  if (!_medalRewardIInfos) {
    const auto& tiers = _mission->medalRewardInfos();
    const auto n = static_cast<int32_t>(tiers.size());
    _medalRewardIInfos.emplace();
    _totalMedalRewardIInfos.clear();
    // The track runs from 0 to the number of tiers, matching the positions of SlideValue; max
    // keeps the range above zero when there are none.
    if (auto* slider = _medalRewardSlider.Get()) slider->_maxValue = static_cast<float>(std::max(n, 1));
    for (int32_t i = 0; i < n; ++i) {
      const auto& tier = tiers[static_cast<size_t>(i)];
      SevenDay::MedalRewardInfo info{i, tier.medalGroup, tier.rewards, tier.isBox, this};
      if (i + 1 < n) {
        _medalRewardIInfos->push_back(info);
      } else if (auto* last = _lastRewardItem.Get()) {
        last->Set(info);
      }
      _totalMedalRewardIInfos.push_back(std::move(info));
    }
  }
  if (auto* presenter = _medalPresenter.Get())
    presenter->Set<SevenDayMissionMedalRewardItem>(*_medalRewardIInfos);
  // A tier's medal value is both its key and its threshold. A recorded Take wins; otherwise the
  // total decides: with 25 medals, untaken tiers 10 and 20 are claimable and 30 is not.
  auto refresh = [&](SevenDayMissionMedalRewardItem& slot) {
    const auto* tier = _mission->GetMedalReward(slot.MedalGroup());
    const bool taken = tier != nullptr && tier->rewardState == RewardState::Take;
    slot.UpdateTakeReward(taken                        ? RewardState::Take
                          : total >= slot.MedalGroup() ? RewardState::BeRewarded
                                                       : RewardState::None);
  };
  // The states come after the presenter has been filled, since the slot's Set does not carry them.
  if (auto* presenter = _medalPresenter.Get())
    for (auto* slot : presenter->GetEnumerable<SevenDayMissionMedalRewardItem>()) refresh(*slot);
  if (auto* last = _lastRewardItem.Get()) refresh(*last);
}

void SevenDayMissionPopup::UpdateSlide() {
  if (_mission == nullptr) return;
  std::vector<int32_t> groups;
  for (const auto& tier : _mission->medalRewardInfos()) groups.push_back(tier.medalGroup);
  if (auto* slider = _medalRewardSlider.Get())
    slider->SetValue(
        std::min(SevenDay::SlideValue(static_cast<float>(GetMedalCount()), groups), slider->_maxValue),
        false);
}

void SevenDayMissionPopup::OnTakeReward(int32_t medalGroup) {
  // ClaimsClosed is not asked here, because it follows the mission deadline and the tiers can be
  // taken for a day longer.
  if (_requesting) return;
  _requesting = true;
  Loading::Show();
  Engine::Ref<SevenDayMissionPopup> self(this);
  Network::NetworkManager::RequestReceiveSevenMedalReward(
      medalGroup, [self](bool success, const std::vector<Data::Reward>& rewards) {
        auto* popup = self.Get();
        if (popup != nullptr) {
          popup->_requesting = false;
          if (success) {
            popup->UpdateMedalRewardInfo();
            if (popup->_manager != nullptr) popup->_manager->ReceiveSevenMissionReward(rewards);
            if (popup->_notifyManager != nullptr) popup->_notifyManager->UpdateNotify(NotifyType::None);
          }
        }
        Loading::Hide();
      });
}

// index is a tier's medal value, not a position in the list. A box opens a tooltip with its whole
// content; any other tier opens the detail popup for its first reward.
void SevenDayMissionPopup::OnClicked(int32_t index, Gui::RectTransform* rectTransform) {
  const auto it = std::find_if(_totalMedalRewardIInfos.begin(), _totalMedalRewardIInfos.end(),
                               [index](const auto& tier) { return tier.medalGroup == index; });
  if (it == _totalMedalRewardIInfos.end() || it->rewards.empty()) return;
  if (it->isBox) {
    if (rectTransform == nullptr || !_looks) return;
    // Loaded on the first box tap and kept. A failed load leaves _tooltip empty, so the next tap
    // tries again.
    if (!_tooltip) {
      auto* tooltip = Manager::Instance()->LoadUI<RewardTooltip>(TOOLTIP_PATH, POPUP_CANVAS);
      if (tooltip == nullptr) return;
      tooltip->Initialize(_looks.get());
      tooltip->Hide(false);
      _tooltip = tooltip;
    }
    std::vector<RewardData> rewards;
    rewards.reserve(it->rewards.size());
    for (const auto& r : it->rewards) rewards.push_back({r.type, 0, BigInteger(r.value), r.icon, r.slot});
    auto* tooltip = _tooltip.Get();
    // The track runs along the popup's top edge: the bubble opens below the slot, on screen.
    tooltip->Show(rewards, TooltipAlignment::Bottom, *rectTransform, -tooltip->GetTooltipHeight());
    return;
  }
  if (_item == nullptr || _currency == nullptr) return;
  const auto& first = it->rewards.front();
  const ItemType type = Data::Item::GetRewardTypeToItemType(first.type);
  // For an item reward, value identifies the item's row and is not an amount.
  const auto* row = _item->GetItemInfo(type, first.value);
  if (row == nullptr) return;  // a tier naming no item shows nothing
  // The piece as it comes: level 1.
  const ItemPopupData::ItemInfo picture("", type, row->idx, row->isSpecial, Data::Item::GetItemTypeIcon(type),
                                        row->gradeIcon, row->icon, row->slot, row->costumeName,
                                        Data::Item::GetGradeCountSlot(row->grade), row->grade,
                                        Data::Item::GetGradeCount(row->grade), 1, false, row->weaponType);
  // The popup below receives a pointer to this member, so the data remains valid after the
  // function returns.
  _itemDetailInfo.Set(picture, *row, nullptr, *_currency, Data::Item::GetGradeName(row->grade));
  if (!_itemInfoPopup)
    _itemInfoPopup = Manager::Instance()->LoadUI<SevenDayMissionItemPopup>(ITEM_INFO_POPUP, POPUP_CANVAS);
  if (auto* popup = _itemInfoPopup.Get())
    popup->Show(static_cast<const ItemPopupData::ItemDetailInfo*>(&_itemDetailInfo), nullptr);
}

void SevenDayMissionPopup::HideTooltip(bool showAnimation) {
  // Scrolling can call this over and over, so a bubble that is already inactive is left alone
  // instead of being hidden again.
  if (auto* tooltip = _tooltip.Get(); tooltip != nullptr && tooltip->GetGameObject().ActiveSelf())
    tooltip->Hide(showAnimation);
}

}  // namespace Ostrelvane::UI
