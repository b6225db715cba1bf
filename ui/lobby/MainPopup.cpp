/*
 * Runs the lobby's main screen: stage cards to page through, the start button with its energy
 * cost, and the buttons for offers and modes. Initialize stores the data sources and builds the
 * cards, Show brings cards, arrows and badges up to date, and OnSelectionChange works out which
 * stage is selected and whether it may be played. Table chapters are numbered in one run, and each
 * card covers StageCount() of them, so the code keeps converting between that number and a card
 * plus a stage. Most button taps go to the manager, while countdowns, the patrol timer and the
 * icon animation run as coroutines on CoroutineManager.
 */
#include "ui/lobby/MainPopup.h"

#include <algorithm>
#include <chrono>

#include "base/CoroutineManager.h"
#include "core/Advertisement.h"
#include "core/Constants.h"
#include "core/Localization.h"
#include "data/ChapterRules.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/SevenDayMission.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/lobby/LobbyBadges.h"
#include "ui/lobby/SevenDayMissionPopup.h"

namespace Ostrelvane::UI {
namespace {

// Used as a divisor throughout, so it is held to at least 1 even if the constraint is zero.
int32_t StageCount() {
  return std::max(1, Table::Constraints::STAGE_COUNT);
}

void SetShown(Engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}
template <typename T>
void SetShown(const Engine::Ref<T>& widget, bool shown) {
  if (auto* w = widget.Get()) w->GetGameObject().SetActive(shown);
}

// Adds the control's badge to the list unless it is already there. A null control or one without
// that badge component adds nothing. With onlyWhenActive, a control hidden by itself or by a
// parent is left out too.
template <typename Badge, typename T>
void AddBadge(std::vector<INotifyListener*>& list, const Engine::Ref<T>& control,
              bool onlyWhenActive = false) {
  auto* c = control.Get();
  if (c == nullptr || (onlyWhenActive && !c->GetGameObject().ActiveInHierarchy())) return;
  if (auto* badge = c->GetGameObject().template GetComponent<Badge>()) {
    INotifyListener* listener = badge;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
  }
}

}  // namespace

void MainPopup::Awake() {
  UIPanel::Awake();
  // Type is captured by value, since the lambda's parameters are gone by the time the button is
  // clicked.
  auto route = [this](const Engine::Ref<Gui::Button>& button, MainButtonType type) {
    if (auto* b = button.Get()) b->OnClick().Subscribe([this, type] { OnClick(type); });
  };
  if (auto* b = _menuButton.Get())
    b->OnClick().Subscribe([this] {
      if (_manager != nullptr) _manager->OnClickMenu();
    });
  route(_enterGameButton, MainButtonType::EnterGame);
  route(_stageSelectButton, MainButtonType::StageSelect);
  route(_patrolButton, MainButtonType::Patrol);
  route(_inventoryButton, MainButtonType::Inventory);
  route(_growthFundButton, MainButtonType::GrowthFund);
  route(_firstRewardButton, MainButtonType::FirstReward);
  route(_sevenMissionButton, MainButtonType::SevenMission);
  route(_goldMineButton, MainButtonType::GoldMine);
  route(_needPackageButton, MainButtonType::NeedPackage);
  route(_monthlyPackageButton, MainButtonType::MonthlyPackage);
  route(_periodicShopButton, MainButtonType::PeriodicShop);
  if (auto* b = _energyMultipleButton.Get())
    b->OnClick().Subscribe([this] { OnToggleEnergyMultiplePopup(); });
  if (auto* b = _leftArrow.Get()) b->OnClick().Subscribe([this] { OnClickLeftArrow(); });
  if (auto* b = _rightArrow.Get()) b->OnClick().Subscribe([this] { OnClickRightArrow(); });
  if (auto* t = _doubleEnergyToggle.Get())
    t->OnValueChanged().Subscribe([this](bool on) { OnActiveDoubleEnergy(on); });
  _buttons[MainButtonType::NeedPackage] = _needPackageButton;
}

// The pointers must be stored first, because the card loop and the two updates at the end read
// them. A null stage leaves the card list empty.
void MainPopup::Initialize(Data::Currency* currency, Data::Stage* stage, Data::Item* item, Data::User* user,
                           Data::ContentUnlock* contentUnlock, Data::Attendance* attendance,
                           Data::SevenDayMission* sevenDayMission, Data::Shop* shop,
                           INotifyManager* notifyManager) {
  _currency = currency;
  _stage = stage;
  _item = item;
  _user = user;
  _contentUnlock = contentUnlock;
  _attendance = attendance;
  _sevenDayMission = sevenDayMission;
  _shop = shop;
  _notifyManager = notifyManager;
  _stageItemDatas.clear();
  if (_stage != nullptr) {
    const int32_t s = StageCount();
    const auto& infos = _stage->stageInfos();
    const int32_t max = Table::Constraints::CHAPTER_MAX;
    if (static_cast<int32_t>(infos.size()) < max)
      Engine::Log::Error("Lobby", "the stage table has {} rows, fewer than the {} chapters", infos.size(),
                         max);
    for (int32_t i = 0; i < max && i < static_cast<int32_t>(infos.size()); ++i) {
      const auto& row = infos[static_cast<size_t>(i)];
      // One card is made from the first chapter of each group. With 10 stages to a card, chapters
      // 1, 11 and 21 give cards 0, 1 and 2, and the chapters between them are skipped.
      if ((row.chapter - 1) % s != 0) continue;
      const int32_t index = (row.chapter - 1) / s;
      // The third value is the card number holding the best chapter, counted from 1. With 10
      // stages to a card, best chapter 10 gives 9 / 10 + 1 = 1 and best chapter 11 gives 2.
      _stageItemDatas.emplace_back(index, index + 1, (_stage->bestChapter() - 1) / s + 1, row.name,
                                   row.mapIcon, row.mapCharIcon);
    }
  }
  if (auto* menu = _stageSelectMenu.Get()) menu->Initialize(stage, currency, item, this);
  if (auto* view = _scrollView.Get()) {
    view->Set(_stageItemDatas);
    view->SetManager(this);
  }
  UpdateInfo();
  UpdateUnlock();
}

int32_t MainPopup::LastIndex() const noexcept {
  // Index of the last card, counted from 0. If CHAPTER_MAX were 50 with 10 stages to a card, this
  // would be 49 / 10 = 4.
  return (Table::Constraints::CHAPTER_MAX - 1) / StageCount();
}

void MainPopup::Show() {
  UIPanel::Show();
  if (_notifyManager != nullptr) {
    // The old listeners have to be unregistered before UpdateNotify, which clears the list that
    // names them.
    _notifyManager->UnRegister(_notifyListeners);
    UpdateNotify();
    _notifyManager->UpdateNotify(NotifyType::Patrol);
  }
  auto* badge = _patrolButton ? _patrolButton->GetGameObject().GetComponent<NotifyPatrolButton>() : nullptr;
  // The timer is needed just while patrol is unlocked and its badge is not yet lit. The badge
  // state is read after the Patrol notification above, so that it is current.
  if (_contentUnlock != nullptr && _contentUnlock->IsUnlock(MenuType::menu_patrol) &&
      (badge == nullptr || !badge->IsShow()))
    StartPatrolTimer();
  if (_stage == nullptr) return;
  const int32_t s = StageCount();
  // Progress may have moved since Initialize, so the cards get the new best chapter before the
  // view is given the list again.
  for (auto& item : _stageItemDatas) item.SetBestChapter((_stage->bestChapter() - 1) / s + 1);
  if (auto* view = _scrollView.Get()) view->Set(_stageItemDatas);
  // A current chapter past the last card shows the last card.
  const int32_t last = LastIndex();
  // Chapters count from 1 and cards from 0. With 10 stages to a card, chapter 23 gives 22 / 10 =
  // card 2.
  _currentIndex = std::clamp((_stage->currentChapter - 1) / s, 0, last);
  SetShown(_leftArrow, _currentIndex > 0);
  SetShown(_rightArrow, _currentIndex < last);
  // The toggle shows the stage data's choice, without reporting it back.
  const bool doubled = _stage->activeDoubleEnergy();
  if (auto* toggle = _doubleEnergyToggle.Get()) toggle->SetIsOn(doubled, false);
  if (_energyMultieTitle) _energyMultieTitle->SetText(Localization::Get(doubled ? "info_138" : "info_137"));
  if (auto* view = _scrollView.Get()) view->SelectCell(_currentIndex);
}

void MainPopup::SetChapter(int32_t chapter, const std::string& chapterName, const std::string& chapterIcon,
                           int32_t /*bestPlayTime*/) {
  const int32_t s = StageCount();
  const int32_t g = chapter / s;
  _currentChapter = g;
  if (_chapter) _chapter->SetText(Localization::Get(chapterName));
  // The selected card is cleared when the given chapter's group lies beyond it. With 10 stages to
  // a card, chapter 23 gives group 2, so card 1 is cleared and card 2 is still in progress.
  const bool cleared = _currentIndex < g;
  if (_clearStatus) _clearStatus->SetText(cleared ? Localization::Get("info_066") : std::string());
  SetShown(_checkMark.Get(), cleared);
  if (auto* icon = _chapterIcon.Get()) {
    if (Manager::Verify())
      Manager::Instance()->sprites().SetSprite(icon, chapterIcon);
    else
      icon->SetSprite(chapterIcon);
  }
  // A cleared card selects its last stage, and otherwise chapter 23 selects stage 3. The call
  // below passes the unchanged index, so OnSelectionChange keeps this stage and refreshes the
  // widgets around it.
  _currentStage = cleared ? s : chapter % s;
  OnSelectionChange(_currentIndex);
}

// Makes a card the selected one and refreshes all that depends on it. Moving to another card picks
// a default stage, while passing the current index keeps the stage, which is how SetChapter and
// SelectStage apply their own choice. If no card has this index, the stage texts and the start
// button are left alone, but the arrows and the index still change.
void MainPopup::OnSelectionChange(int32_t index) {
  const int32_t s = StageCount();
  _currentChapter = index + 1;
  auto it = std::find_if(_stageItemDatas.begin(), _stageItemDatas.end(),
                         [index](const StageItemData& d) { return d.index == index; });
  if (it != _stageItemDatas.end() && _stage != nullptr) {
    const int32_t best = _stage->bestChapter();
    const int32_t b = best / s + 1;  // the chapter that holds the stage after best
    // A card before the best one starts at its last stage, the best card at the furthest stage
    // reached, and a later card at stage 1. With 10 stages to a card and best 23, b is 3 and card
    // number 3 gets stage 3. Best 20 also gives b = 3, but the remainder is 0, so stage 1 is used.
    if (index != _currentIndex) {
      if (_currentChapter < b)
        _currentStage = s;
      else if (_currentChapter == b)
        _currentStage = best % s == 0 ? 1 : best % s;
      else
        _currentStage = 1;
    }
    // The last test turns card and stage back into a running number and asks whether it is at most
    // best. With 10 stages to a card, best 23 and stage 3-3 give 22 < 23, so it is playable. Best
    // 20 and stage 3-1 give 20 < 20, so it is locked. The first card is open even when best is
    // still 0.
    const bool playable =
        index == 0 || _currentChapter < b || s * (_currentChapter - 1) + _currentStage - 1 < best;
    if (_stageName) _stageName->SetText(FormatText("STAGE {0}-{1}", _currentChapter, _currentStage));
    if (_chapter) _chapter->SetText(Localization::Get(it->title));
    SetShown(_enterGameButton, playable);
    if (auto* menu = _stageSelectMenu.Get()) menu->UpdateSlider(_currentChapter, _currentStage);
    if (auto* lock = _lockDesc.Get()) {
      if (!playable) lock->SetText(FormatText(Localization::Get("info_065"), _currentChapter));
      lock->GetGameObject().SetActive(!playable);
    }
  }
  SetShown(_leftArrow, index > 0);
  SetShown(_rightArrow, index < LastIndex());
  // Stored last, because the stage choice above compares the new index with the old one.
  _currentIndex = index;
}

// The index passed on is the current one, so the chosen stage survives and the texts, slider and
// start button follow it.
void MainPopup::SelectStage(int32_t stage) {
  if (stage == _currentStage) return;
  _currentStage = stage;
  OnSelectionChange(_currentIndex);
}

void MainPopup::CompleteReceiveStageReward(const std::vector<Data::Reward>& rewards) {
  if (_manager != nullptr) _manager->ReceiveStageReward(rewards);
}

// The arrows just ask the view for another card and leave _currentIndex alone. On card 0 the
// target of -1 is brought back to 0 and the arrow is hidden.
void MainPopup::OnClickLeftArrow() {
  SetShown(_rightArrow, true);
  int32_t target = _currentIndex - 1;
  if (target < 0) {
    SetShown(_leftArrow, false);
    target = 0;
  }
  if (auto* view = _scrollView.Get()) view->SelectCell(target);
}

void MainPopup::OnClickRightArrow() {
  SetShown(_leftArrow, true);
  if (_currentIndex + 1 == LastIndex()) SetShown(_rightArrow, false);
  if (auto* view = _scrollView.Get()) view->SelectCell(_currentIndex + 1);
}

// Without a manager nothing happens, not even the start animation. Entering the game is handled
// here because it needs the selected stage, and the other types are passed on as they are.
void MainPopup::OnClick(MainButtonType type) {
  if (_manager == nullptr) return;
  if (type == MainButtonType::EnterGame) {
    UpdateInfo();
    if (auto* host = CoroutineManager::Instance())
      host->StartCoroutine(MoveCharIcon(), Engine::RoutineSegment::RealtimeUpdate);
    // The game mode wants the running number. With 10 stages to a card, stage 3 on card number 3
    // becomes 3 + 10 * 2 = 23.
    _manager->OnEnterGame(GameModeType::Stage, _currentStage + StageCount() * (_currentChapter - 1));
    return;
  }
  _manager->OnClick(type);
}

// Slides the icon down to CHAR_ICON_DROP_Y while shrinking it to half size. Progress grows by
// twice the unscaled frame time, so it takes about half a second even when game time is paused.
Engine::Routine MainPopup::MoveCharIcon() {
  Engine::Ref<Gui::RectTransform> icon = _charIconRect;
  if (!icon) co_return;
  const Engine::Vector2 from = icon->AnchoredPosition();
  const Engine::Vector2 to{from.x, CHAR_ICON_DROP_Y};
  float progress = 0;
  while (true) {
    progress = std::min(1.0f, progress + 2 * Engine::Time::unscaledDeltaTime());
    // The routine runs on CoroutineManager rather than on the icon, so the icon may be gone after
    // a wait and is looked up again each frame.
    auto* rect = icon.Get();
    if (rect == nullptr) co_return;
    rect->SetAnchoredPosition(from + (to - from) * progress);
    const float scale = 1.0f - 0.5f * progress;
    rect->GetTransform().SetLocalScale({scale, scale, 1});
    co_await Engine::Wait::NextFrame();
    if (progress >= 1) co_return;
  }
}

void MainPopup::UpdateInfo() {
  if (_stage == nullptr || _currency == nullptr || !_needEnergy) return;
  const int32_t cost = Data::ChapterStartCost(_stage->activeDoubleEnergy());
  const auto* energy = _currency->GetCurrencyInfo(CurrencyType::Energy);
  // Energy equal to the cost is enough. A missing energy entry counts as too little and turns the
  // cost red.
  const bool short_ = energy == nullptr || energy->value < BigInteger(cost);
  _needEnergy->SetText(short_ ? FormatText("<color=red>x {0}</color>", cost) : FormatText("x {0}", cost));
}

// Covers the buttons that depend on the unlock rule alone. The seven-day mission and the need
// package also depend on time or purchases, so UpdateUnlockMenuInfo handles them.
void MainPopup::UpdateUnlock() {
  if (_contentUnlock == nullptr) return;
  SetShown(_patrol.Get(), _contentUnlock->IsUnlock(MenuType::menu_patrol));
  SetShown(_growthFundButton, _contentUnlock->IsUnlock(MenuType::growth_fund));
  // Offers and modes still locked stay hidden: their requests would only be refused.
  SetShown(_firstRewardButton, _contentUnlock->IsUnlock(MenuType::first_reward));
  SetShown(_monthlyPackageButton, _contentUnlock->IsUnlock(MenuType::menu_monthly_package));
  SetShown(_periodicShopButton, _contentUnlock->IsUnlock(MenuType::menu_periodic_shop));
  SetShown(_goldMineButton, _contentUnlock->IsUnlock(MenuType::menu_gold_mine));
}

Data::DateTime MainPopup::Now() const {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}

// Decides whether the two time-limited buttons are shown and starts their countdowns. Each needs
// its unlock rule and an end time still ahead of Now().
void MainPopup::UpdateUnlockMenuInfo() {
  if (_contentUnlock == nullptr) return;
  using std::chrono::days;
  const Data::DateTime now = Now();
  const bool attendance = _contentUnlock->IsUnlock(MenuType::menu_attendance);
  const bool seven = _contentUnlock->IsUnlock(MenuType::menu_seven_mission);
  const bool need = _contentUnlock->IsUnlock(MenuType::menu_need_package);
  // The mission button lasts eight days from the start date, so a mission started at noon on the
  // 1st is shown until noon on the 9th.
  const Data::DateTime sevenEnd =
      _sevenDayMission != nullptr ? _sevenDayMission->missionStartDate() + days(8) : Data::NEVER;
  const bool sevenShown = seven && sevenEnd > now;
  SetShown(_sevenMissionButton, sevenShown);
  Data::DateTime needEnd = Data::NEVER;
  bool needShown = false;
  if (need && _shop != nullptr) {
    // The fields for the start time and the purchase count are read from PackageItemInfo, so an
    // entry of another kind, or none, leaves the button hidden.
    if (const auto* item = dynamic_cast<const Data::Shop::PackageItemInfo*>(
            _shop->GetItemInfo(ShopCategoryType::NeedPackage, Constants::NEED_PACKAGE_IDX))) {
      needEnd = item->startLimitTime + days(7);
      // A bought offer is gone for good.
      needShown = needEnd > now && item->purchaseCount == 0;
    }
  }
  SetShown(_needPackageButton, needShown);
  if (attendance && _manager != nullptr) _manager->OnUpdateUnlock(MenuType::menu_attendance);
  if (auto* host = CoroutineManager::Instance()) {
    if (sevenShown) {
      // The previous countdown is stopped first, or repeated calls would leave several routines
      // writing to the same label.
      host->StopCoroutine(_sevenDayCountdown);
      _sevenDayCountdown = host->StartCoroutine(Countdown(_sevenDayMissionRemainTime, sevenEnd, true));
    }
    if (needShown) {
      host->StopCoroutine(_needPackageCountdown);
      _needPackageCountdown = host->StartCoroutine(Countdown(_needPackageRemainTime, needEnd, false));
    }
  }
}

// Rewrites the label once a second until the end time, then hides it and stops. The label is
// fetched anew on each pass, so the routine also ends once the label is destroyed.
Engine::Routine MainPopup::Countdown(Engine::Ref<Gui::Text> label, Data::DateTime end, bool days) {
  using namespace std::chrono;
  while (true) {
    const auto left = end - Now();
    auto* text = label.Get();
    if (text == nullptr) co_return;
    if (left <= Data::DateTime::duration::zero()) {
      text->GetGameObject().SetActive(false);
      co_return;
    }
    // The bool parameter hides the chrono type of the same name, so the type needs its full
    // qualification. With 29 hours left this gives 1 day, and the next line gives 5 hours.
    const auto wholeDays = duration_cast<std::chrono::days>(left).count();
    const auto hours = duration_cast<std::chrono::hours>(left).count() % 24;
    const auto minutes = duration_cast<std::chrono::minutes>(left).count() % 60;
    text->SetText(days ? FormatText(Localization::Get("Event_7day_name_014"), wholeDays, hours)
                       : FormatText(Localization::Get("info_022"), hours, minutes));
    co_await Engine::Wait::Seconds(1);
  }
}

void MainPopup::StartPatrolTimer() {
  auto* host = CoroutineManager::Instance();
  if (host == nullptr) return;
  // Stopping the earlier run keeps a single timer going, however often the screen is shown.
  host->StopCoroutine(_patrolTimer);
  _patrolTimer = host->StartCoroutine(PatrolTimer());
}

Engine::Routine MainPopup::PatrolTimer() {
  if (_user == nullptr) co_return;
  // The claim time is read once, so a later claim counts only after the timer is started again.
  const Data::DateTime claimed = _user->patrolTime();
  while (true) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Now() - claimed).count();
    // The wait ends once more than PATROL_READY_SECONDS have passed, and an exact match waits for
    // another round. One notification is enough to refresh the badge, so the routine then ends.
    if (seconds > NotifyPatrolButton::PATROL_READY_SECONDS) {
      if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::Patrol);
      co_return;
    }
    co_await Engine::Wait::Seconds(1);
  }
}

// Rebuilds the badge list from the controls and registers it. Callers must unregister the old list
// first, as Show does, because it is cleared here.
void MainPopup::UpdateNotify() {
  _notifyListeners.clear();
  AddBadge<NotifyPatrolButton>(_notifyListeners, _patrolButton);
  AddBadge<NotifyMenuButton>(_notifyListeners, _menuButton);
  AddBadge<NotfiyGrowthFundButton>(_notifyListeners, _growthFundButton);
  // This badge joins just while its button is visible, so a button that appears later is picked up
  // by the next rebuild.
  AddBadge<NotifyFirstRewardButton>(_notifyListeners, _firstRewardButton, true);
  AddBadge<NotifySevenDayMission>(_notifyListeners, _sevenMissionButton);
  if (_notifyManager != nullptr) _notifyManager->Register(_notifyListeners);
}

// Finds the rectangle for a button type. Attendance points at the menu button, and patrol has a
// rectangle of its own. Types without a case, such as SevenMission, give null, so callers must
// check.
Gui::RectTransform* MainPopup::GetTarget(MainButtonType type) const {
  auto rectOf = [](const Engine::Ref<Gui::Button>& b) -> Gui::RectTransform* {
    return b ? b->GetGameObject().GetComponent<Gui::RectTransform>() : nullptr;
  };
  switch (type) {
    case MainButtonType::Patrol:
      return _patrolTarget.Get();
    case MainButtonType::AttendanceEvent:
      return rectOf(_menuButton);
    case MainButtonType::GrowthFund:
      return rectOf(_growthFundButton);
    case MainButtonType::FirstReward:
      return rectOf(_firstRewardButton);
    case MainButtonType::GoldMine:
      return rectOf(_goldMineButton);
    case MainButtonType::NeedPackage:
      return rectOf(_needPackageButton);
    case MainButtonType::MonthlyPackage:
      return rectOf(_monthlyPackageButton);
    case MainButtonType::PeriodicShop:
      return rectOf(_periodicShopButton);
    default:
      return nullptr;
  }
}

void MainPopup::ActivateButton(MainButtonType type, bool active) {
  // Awake enters just NeedPackage in this map, and a type that is not in it is ignored.
  auto it = _buttons.find(type);
  if (it != _buttons.end()) SetShown(it->second, active);
}

void MainPopup::OnToggleEnergyMultiplePopup() {
  _activeEnergyMultieplePopup = !_activeEnergyMultieplePopup;
  SetShown(_energyMultiplePopup.Get(), _activeEnergyMultieplePopup);
  // A vertical scale of -1 flips the arrow while the popup is open.
  if (auto* arrow = _energyMultieActiveButtonArrow.Get())
    arrow->GetTransform().SetLocalScale({1, _activeEnergyMultieplePopup ? -1.0f : 1.0f, 1});
}

// The first switch-on has to be earned, by an active ad skip or by a rewarded ad. After that
// _alreadySetDoubleEnrgey lets the toggle go on and off freely, with each change reported to the
// manager. Switching off before it is earned changes just the title.
void MainPopup::OnActiveDoubleEnergy(bool toggle) {
  if (_energyMultieTitle) _energyMultieTitle->SetText(Localization::Get(toggle ? "info_138" : "info_137"));
  if (_manager == nullptr) return;
  if (_alreadySetDoubleEnrgey) {
    _manager->OnActiveDoubleEnergy(toggle);
    return;
  }
  if (!toggle) return;
  // The loading screen goes up before either route, so both the ad-skip branch and the ad callback
  // have to hide it.
  Loading::Show();
  if (_user != nullptr && _user->activateAdSkip()) {
    _alreadySetDoubleEnrgey = true;
    _manager->OnActiveDoubleEnergy(true);
    Loading::Hide();
    return;
  }
  // The ad may finish after this screen is gone, so the callback holds a Ref and checks it instead
  // of using this. Hiding the loading screen stands outside that check, so it happens either way.
  Engine::Ref<MainPopup> self(this);
  Advertisement::Instance()->Show(AdEventType::rv_double_energy, [self](bool rewarded) {
    if (auto* screen = self.Get()) {
      if (rewarded) {
        screen->_alreadySetDoubleEnrgey = true;
        if (screen->_manager != nullptr) screen->_manager->OnActiveDoubleEnergy(true);
      } else {
        // A refused ad leaves double energy off, and the toggle says so.
        if (auto* t = screen->_doubleEnergyToggle.Get()) t->SetIsOn(false, false);
        if (screen->_energyMultieTitle) screen->_energyMultieTitle->SetText(Localization::Get("info_137"));
      }
    }
    Loading::Hide();
  });
}

// Drops the registry for good: with the pointer cleared, a later Show or OnDisable no longer
// touches it.
void MainPopup::ReleaseNotify() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
  _notifyManager = nullptr;
}

void MainPopup::OnDisable() {
  // Unlike ReleaseNotify this keeps the registry pointer, so the next Show can register the badges
  // again.
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
  // Verify comes first because the coroutine host may already be gone when the screen is disabled.
  if (CoroutineManager::Verify()) CoroutineManager::Instance()->StopCoroutine(_patrolTimer);
}

}  // namespace Ostrelvane::UI
