/*
 * Runs a shop panel with two lists: offers to buy, and a track of rewards for the days counted so
 * far. Initialize turns shop data into row records that carry a pointer back to the panel, so
 * presses on rows return here as purchases, claims or requests for details. The shop data stays
 * the source of truth: after a purchase or a claim the counts are read from it again and the rows
 * redrawn. A purchase, an ad and a claim exclude each other through Requesting(), and callbacks
 * hold a weak reference because the panel may be gone when they run.
 */
#include "ui/screens/PeriodicShopPopup.h"

#include <algorithm>
#include <chrono>

#include "core/Localization.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/ui/UiSystem.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/screens/ItemViews.h"
#include "ui/screens/ShopModels.h"

namespace Ostrelvane::UI {

namespace Periodic {

// For days {1, 3, 5} a count of 3 gives 2, and a count of 4 gives (4 - 3) / 2 + 2 = 2.5. Each gap
// takes one unit of the slider, however many days it spans.
float SliderValue(const std::vector<int32_t>& days, int32_t count) {
  const auto x = static_cast<float>(count);
  for (size_t i = 0; i + 1 < days.size(); ++i) {
    if (count >= days[i] && count <= days[i + 1]) {
      const auto span = static_cast<float>(days[i + 1] - days[i]);
      // Two equal days in a row have a span of 0, which must not be divided by.
      return (span > 0 ? (x - static_cast<float>(days[i])) / span : 0.0f) + static_cast<float>(i + 1);
    }
  }
  return x;
}

// Takes the first match in list order, so the days must ascend for it to be the earliest. For days
// {1, 3, 5}, a count of 4 and 1 received, the answer is 3.
int32_t FirstClaimableDay(const std::vector<int32_t>& days, int32_t count, int32_t received) {
  for (int32_t day : days)
    if (day <= count && day > received) return day;
  return 0;
}

// With days {1, 3, 5}, a count of 4 and nothing received, day 1 is BeRewarded while day 3, though
// reached, stays None. The received check comes first, so a claimed day is never offered again.
Data::RewardState TrackState(int32_t day, int32_t received, int32_t firstClaimable) {
  if (received >= day) return Data::RewardState::Take;
  return day == firstClaimable ? Data::RewardState::BeRewarded : Data::RewardState::None;
}

}  // namespace Periodic

namespace {
Data::DateTime Now() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}

Periodic::RewardInfo RewardOf(const Data::Shop::RewardInfo& r) {
  return {r.rewardIcon, r.rewardSlot, static_cast<int32_t>(r.rewardCount), r.rewardType};
}
}  // namespace

void PeriodicShopRewardItem::Set(const Periodic::RewardInfo& info) {
  ItemViews::SetSprite(_slot, info.slot);
  ItemViews::SetSprite(_icon, info.icon);
  ItemViews::SetText(_count, std::to_string(info.count));
}

void PeriodicShopItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

// Binds the row to one offer. The cost type has to be stored before UpdateInfo runs, since that
// picks between the price and the ad mark by it.
void PeriodicShopItem::Set(const Periodic::ItemInfo& info) {
  _idx = info.idx;
  _costType = info.costType;
  _manager = info.manager;
  _rewardInfos = info.rewardInfos;
  if (auto* list = _presenter.Get()) list->Set<PeriodicShopRewardItem>(_rewardInfos);
  ItemViews::SetText(_priceText, info.price);
  if (info.costType != ShopCostType::Ad)
    ItemViews::SetText(_discountText, FormatText(Localization::Get("shop_package_001"), 400));
  UpdateInfo(info.remainPurchaseCount);
}

// Redraws only what depends on the purchases left, so a finished purchase can refresh the row
// without binding it again. Sold out wins over the ad look: a used-up ad offer gets the inactive
// background and no ad mark.
void PeriodicShopItem::UpdateInfo(int32_t remainPurchaseCount) {
  const bool soldOut = remainPurchaseCount < 1;
  const bool ad = _costType == ShopCostType::Ad;
  // OnClick tests this state, so a sold-out row ignores presses.
  if (soldOut) _rewardState = Data::RewardState::Take;
  ItemViews::SetSprite(_background, soldOut ? INACTIVE_BACKGROUND : ad ? AD_BACKGROUND : ACTIVE_BACKGROUND);
  ItemViews::SetActive(_priceText, !soldOut && !ad);
  ItemViews::SetActive(_discountLabel, !soldOut && !ad);
  ItemViews::SetActive(_adObject, !soldOut && ad);
  ItemViews::SetActive(_purchaseCountText, !soldOut);
  if (!soldOut)
    ItemViews::SetText(_purchaseCountText,
                       FormatText("<color=white>{0}</color>",
                                  FormatText(Localization::Get("shop_028"), remainPurchaseCount)));
  ItemViews::SetActive(_purchaseCompeleteObject, soldOut);
}

void PeriodicShopItem::OnClick() {
  if (_rewardState == Data::RewardState::Take || _manager == nullptr) return;
  _manager->OnPurchase(_idx, _costType);
}

void CumulativeRewardItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClicked(); });
}

// Draws the fixed part of the step only. Its state depends on the whole track, so the panel
// supplies it afterwards through UpdateInfo.
void CumulativeRewardItem::Set(const Periodic::CumulativeRewardInfo& info) {
  _info = info;
  _manager = info.manager;
  ItemViews::SetSprite(_slot, info.rewardInfo.slot);
  ItemViews::SetSprite(_icon, info.rewardInfo.icon);
  ItemViews::SetText(_dayCount, std::to_string(info.day));
}

void CumulativeRewardItem::UpdateInfo(Data::RewardState state) {
  _rewardState = state;
  ItemViews::SetActive(_glow, state == Data::RewardState::BeRewarded);
  ItemViews::SetActive(_block, state == Data::RewardState::Take);
  ItemViews::SetActive(_dayCount, state != Data::RewardState::Take);
  auto* shake = _shakeAnim.Get();
  if (shake == nullptr) return;
  if (state == Data::RewardState::BeRewarded) {
    shake->IndividualAnim(true);
  } else {
    // A step can be claimed while it is on screen, so a running shake is paused and put back to
    // its start.
    shake->PauseAnimation();
    shake->Reset();
  }
}

// The claim comes first: a claimable box is received, not described. In the other states a press
// only shows what the step holds, as a list of contents for the box and as a tooltip for other
// rewards.
void CumulativeRewardItem::OnClicked() {
  if (_manager == nullptr) return;
  if (_rewardState == Data::RewardState::BeRewarded) return _manager->OnReceive(_info.day);
  if (_info.rewardInfo.rewardType == RewardType::REWARD_S_CLASS_BOX)
    return _manager->OnShowItemInfos(ShopSupplyCategoryType::SpecialSuppliesEvent,
                                     PeriodicShopPopup::S_CLASS_BOX_GROUP);
  if (auto* rect = _rectTransform.Get()) _manager->OnShowTooltip(_info.rewardInfo, *rect);
}

void PeriodicShopPopup::Initialize(const Data::User* user, const Data::Shop* shop, const Data::Item* item,
                                   const Data::Currency* currency, IPurchaseHandler* purchaseHandler,
                                   INotifyManager* notifyManager, IAdvertisementManager* advertisement,
                                   const IRewardLookSource* looks) {
  ItemViews::SetText(_shopTitle, Localization::Get("shop_029"));
  _user = user;
  _shop = shop;
  _item = item;
  _currency = currency;
  _purchaseHandler = purchaseHandler;
  _notifyManager = notifyManager;
  _advertisement = advertisement;
  _looks = looks;
  if (shop == nullptr) return;
  _cumulativeRewardInfos.clear();
  for (const auto& [day, group] : shop->periodicCumulativeRewardInfos()) {
    const auto* rewards = shop->GetRewardInfos(group);
    // A day without rewards gets no step. UpdateInfo therefore takes its days from the list built
    // here, which keeps rows and days matched by position.
    if (rewards == nullptr || rewards->empty()) continue;
    _cumulativeRewardInfos.push_back({day, RewardOf(rewards->front()), this});
  }
  if (auto* slider = _receiveRewardSlider.Get()) {
    slider->_minValue = 0;
    // One unit per step, to match the scale of SliderValue: three steps give a range of 0 to 3.
    slider->_maxValue = static_cast<float>(_cumulativeRewardInfos.size());
  }
  if (auto* list = _totalPurchaseRewardPresenter.Get())
    list->Set<CumulativeRewardItem>(_cumulativeRewardInfos);
  _itemInfos.clear();
  if (const auto* rows = shop->GetItemInfos(ShopCategoryType::Periodic)) {
    for (const auto& row : *rows) {
      const auto* periodic = dynamic_cast<const Data::Shop::PeriodicInfo*>(row.get());
      if (periodic == nullptr) continue;
      Periodic::ItemInfo info;
      info.idx = periodic->idx;
      // rewardInfos is preferred and rewards is the fallback; when both are null the offer is
      // listed with no rewards.
      if (const auto* rewards = periodic->rewardInfos != nullptr ? periodic->rewardInfos : periodic->rewards)
        for (const auto& r : *rewards) info.rewardInfos.push_back(RewardOf(r));
      info.costType = periodic->costType;
      info.price = ShopModel::PriceLabel(*periodic);
      info.remainPurchaseCount = periodic->defaultPurchaseCount - periodic->purchaseCount;
      info.manager = this;
      _itemInfos.push_back(std::move(info));
    }
  }
  if (auto* list = _listPresenter.Get()) list->Set<PeriodicShopItem>(_itemInfos);
  // Runs last because it sets the state of rows that the track list has only now been given.
  UpdateInfo();
}

// Redraws the track from the shop's current counts, and is called again after each successful
// claim. Without a shop or any step it changes nothing.
void PeriodicShopPopup::UpdateInfo() {
  if (_shop == nullptr || _cumulativeRewardInfos.empty()) return;
  const int32_t count = _shop->periodicCumulativeCount();
  const int32_t received = _shop->receivePeriodCumulativeCount();
  std::vector<int32_t> days;
  days.reserve(_cumulativeRewardInfos.size());
  for (const auto& info : _cumulativeRewardInfos) days.push_back(info.day);
  // Past the last day the count still reads as it is.
  ItemViews::SetText(_totalPurchaseDay, std::to_string(count));
  if (auto* slider = _receiveRewardSlider.Get()) slider->SetValue(Periodic::SliderValue(days, count), false);
  // Worked out once for the whole track, since at most one day may be claimable and a single row
  // cannot tell which.
  const int32_t first = Periodic::FirstClaimableDay(days, count, received);
  if (auto* list = _totalPurchaseRewardPresenter.Get()) {
    size_t i = 0;
    for (CumulativeRewardItem* row : list->GetEnumerable<CumulativeRewardItem>()) {
      // Guards the index in case the list yields more rows than there are days.
      if (i >= days.size()) break;
      row->UpdateInfo(Periodic::TrackState(days[i], received, first));
      ++i;
    }
  }
}

void PeriodicShopPopup::Show() {
  ManagedUIPanel::Show();
  // Showing again while a countdown runs would otherwise leave two routines writing the same text.
  StopCoroutine(_countdown);
  _countdown = StartCoroutine(ResetCountdown(), Engine::RoutineSegment::RealtimeUpdate);
}

void PeriodicShopPopup::Hide() {
  ManagedUIPanel::Hide();
  // The tooltip is loaded as a separate UI object, so it is hidden explicitly along with the
  // panel.
  if (auto* tooltip = _tooltip.Get()) tooltip->Hide(false);
  StopCoroutine(_countdown);
}

void PeriodicShopPopup::Update() {
  if (!Gui::UiSystem::Primary().down) return;
  // The active check keeps a press from hiding a tooltip that is already hidden.
  if (auto* tooltip = _tooltip.Get(); tooltip != nullptr && tooltip->GetGameObject().ActiveSelf())
    tooltip->Hide(true);
}

Engine::Routine PeriodicShopPopup::ResetCountdown() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  if (network == nullptr) co_return;
  // Read once per showing: the routine counts towards this one reset and ends after it, until Show
  // starts a new one.
  const Data::DateTime end = network->GetDailyResetTime();
  const std::string format = Localization::Get("shop_remain_time_006");
  while (true) {
    const Data::DateTime now = Now();
    if (now > end) {
      ItemViews::SetText(_remainResetTime, FormatText(format, 0, 0));
      co_return;
    }
    // Rounded down to whole minutes: 90 min 30 s left gives m = 90, shown as 1 and 30. Hours are
    // not wrapped at 24.
    const auto m = std::chrono::floor<std::chrono::minutes>(end - now).count();
    ItemViews::SetText(_remainResetTime, FormatText(format, m / 60, m % 60));
    co_await Engine::Wait::Seconds(1);
  }
}

void PeriodicShopPopup::OnPurchase(int32_t idx, ShopCostType costType) {
  if (Requesting()) return;
  // Only an ad offer goes on to the ad, and only when the user has no active ad skip and an ad
  // manager is present.
  if (costType != ShopCostType::Ad || (_user != nullptr && _user->activateAdSkip()) ||
      _advertisement == nullptr)
    return Purchase(idx);
  // Set before the ad is shown, so that a callback arriving at once can still clear it.
  _requesting = true;
  Engine::Ref<PeriodicShopPopup> self(this);
  _advertisement->Show(AdEventType::rv_periodic_daily_shop, [self, idx](bool watched) {
    auto* popup = self.Get();
    if (popup == nullptr) return;
    // Cleared whether or not the ad was watched; otherwise an abandoned ad would block every later
    // purchase and claim.
    popup->_requesting = false;
    if (watched) popup->Purchase(idx);
  });
}

void PeriodicShopPopup::Purchase(int32_t idx) {
  // The handler is tested before the guard so that the guard is not begun for a purchase that
  // cannot start.
  if (_purchaseHandler == nullptr || !_guard.Begin()) return;
  Engine::Ref<PeriodicShopPopup> self(this);
  _purchaseHandler->Purchase(ShopCategoryType::Periodic, idx, [self, idx] {
    auto* popup = self.Get();
    if (popup == nullptr || popup->_shop == nullptr) return;
    // The row is looked up again by idx because the purchase may take a while, and its counts give
    // the new remainder: 3 allowed and 1 bought leaves 2.
    const auto* row = dynamic_cast<const Data::Shop::PeriodicInfo*>(
        popup->_shop->GetItemInfo(ShopCategoryType::Periodic, idx));
    if (row == nullptr) return;
    const int32_t remain = row->defaultPurchaseCount - row->purchaseCount;
    // Both the stored record and the visible row get the new count, so the two stay in step.
    for (auto& info : popup->_itemInfos)
      if (info.idx == idx) info.SetRemainPurchaseCount(remain);
    if (auto* list = popup->_listPresenter.Get())
      for (PeriodicShopItem* item : list->GetEnumerable<PeriodicShopItem>())
        if (item->idx() == idx) item->UpdateInfo(remain);
  });
}

void PeriodicShopPopup::OnShowTooltip(const Periodic::RewardInfo& data, Gui::RectTransform& target) {
  // Loaded on the first request and reused after that. It is stored only once it is initialized
  // and hidden.
  if (!_tooltip) {
    auto* tooltip = Manager::Instance()->LoadUI<RewardTooltip>(TOOLTIP_PATH, TOOLTIP_CANVAS);
    if (tooltip == nullptr) return;
    tooltip->Initialize(_looks);
    tooltip->Hide(false);
    _tooltip = tooltip;
  }
  auto* tooltip = _tooltip.Get();
  const std::vector<RewardData> rewards{{data.rewardType, 0, BigInteger(data.count), data.icon, data.slot}};
  // Below the step: the track runs along the top of the screen, where a bubble above it would be cut.
  tooltip->Show(rewards, TooltipAlignment::Bottom, target, -tooltip->GetTooltipHeight() / 2);
}

void PeriodicShopPopup::OnShowItemInfos(ShopSupplyCategoryType /*categoryType*/, int32_t rewardGroup) {
  if (_shop == nullptr || _item == nullptr || _currency == nullptr) return;
  if (auto* tooltip = _tooltip.Get()) tooltip->Hide(false);  // an earlier step's bubble
  if (!_sClassEquipmentInfoPopup) {
    auto* popup =
        Manager::Instance()->LoadUI<SClassEquipmentInfoPopup>(S_CLASS_EQUIPMENT_INFO_POPUP_PATH_NAME, 1);
    if (popup == nullptr) return;
    popup->Hide();
    _sClassEquipmentInfoPopup = popup;
  }
  // The contents are kept for the last group and built again only for another one. The empty test
  // covers the first press, when no group has been built yet.
  if (rewardGroup != _currentInfoRewardGroup || _itemDatas.empty()) {
    // A group that fails to build is not kept: the next press tries it again.
    if (!BuildSpecialGradeContents(*_shop, *_item, *_currency, rewardGroup, _itemDatas)) return;
    _currentInfoRewardGroup = rewardGroup;
  }
  // Passes the address of a member list, which outlives this call; a local list would not.
  _sClassEquipmentInfoPopup.Get()->Show(static_cast<const SClassEquipmentInfoPopup::ItemDatas*>(&_itemDatas),
                                        nullptr);
}

// Claims one day of the track. Requesting() turns away a second press until the reply comes, so a
// day is not requested twice from here.
void PeriodicShopPopup::OnReceive(int32_t day) {
  if (Requesting()) return;
  _requesting = true;
  Loading::Show();
  Engine::Ref<PeriodicShopPopup> self(this);
  Network::NetworkManager::RequestReceivePeriodicCumulativeReward(
      day, [self](bool success, const std::vector<Data::Reward>& rewards) {
        if (auto* popup = self.Get()) {
          popup->_requesting = false;
          if (success) {
            // The states are redrawn before the manager and the notifications are told, and only
            // on success; a failed claim leaves the step claimable.
            popup->UpdateInfo();
            if (popup->_manager != nullptr) popup->_manager->ReceivePeriodicCumulativeReward(rewards);
            if (popup->_notifyManager != nullptr) popup->_notifyManager->UpdateNotify(NotifyType::None);
          }
        }
        // Outside the panel check, so the loading display is taken down even when the panel is
        // gone or the claim failed.
        Loading::Hide();
      });
}

}  // namespace Ostrelvane::UI
