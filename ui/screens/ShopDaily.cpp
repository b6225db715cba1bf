/*
 * Draws the daily offers, counts down to the daily reset and to the next ad purchase, and decides
 * whether a purchase tap buys, shows an ad first or is refused. Initialize must come before Set,
 * because rows take the group's advertisement manager while Set builds them, and a row without one
 * ignores purchase taps. A purchase goes from row to group to screen, and a success comes back to
 * the row as a redraw. The end of a cool-down goes up the same way through FinishCoolTime. Rows
 * draw from their model, while badges look up the shop data at each notification.
 */
#include "ui/screens/ShopDaily.h"

#include <chrono>
#include <string>
#include <utility>

#include "core/Constants.h"
#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/Tooltips.h"

namespace Ostrelvane::UI {

namespace {

constexpr int64_t COOL_TIME = Constants::SHOP_DAILY_AD_COOL_TIME;

Data::DateTime Now() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance()->GetCurrentTime()
                                           : Data::NEVER;
}

// An ad purchase has been made and more remain: the next one waits for the cool-down.
bool Cooling(const ShopModel::DailyItemInfo& d) {
  // Goes by the counts alone, so callers must check the time themselves. With freeCount 1 and
  // adCount 3, a purchaseCount of 2 or 3 gives true; 1 does not, as only the free one is used, and
  // 4 does not, as nothing remains.
  return d.costType == ShopCostType::Ad && d.freeCount < d.purchaseCount &&
         d.purchaseCount < d.freeCount + d.adCount;
}

}  // namespace

// The cast drops the fraction, so 299.9 s counts as 299 and a 300 s cool-down never ends early.
int64_t SecondsSince(Data::DateTime time) {
  return std::chrono::duration_cast<std::chrono::seconds>(Now() - time).count();
}

void ShopDailyGroup::Awake() {
  if (auto* remain = _remainTime.Get()) remain->GetGameObject().SetActive(true);
}

void ShopDailyGroup::Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) {
  ShopGroup::Initialize(advertisementManager, notifyManager);
  _notifyListeners.clear();
}

void ShopDailyGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  ShopGroup::Set(itemInfos);
  BuildRows<ShopDailyItem>(itemInfos, [this](ShopDailyItem& row, const auto& model) {
    row.Initialize(_advertisementManager);
    row.Set(model);
    row.SetDailyManager(this);
    if (auto* badge = row.GetGameObject().GetComponent<NotifyShopDailyItem>()) {
      badge->Set(model->idx);
      Listen(badge);
    }
  });
  // Must follow the building of the rows, so that the badges Listen has just gathered are
  // registered too.
  Reregister();
}

void ShopDailyGroup::UpdateInfo() {
  ShopGroup::UpdateInfo();
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::None);
  // Stopped even when the group is inactive, so that two countdowns never write the same label; a
  // later call on an active group starts a new one.
  _remain.Stop();
  if (GetGameObject().ActiveInHierarchy()) _remain = StartCoroutine(UpdateRemainTime());
}

// Rewrites the label once a second until the reset has passed, then leaves it at zero and ends.
// Only UpdateInfo starts it again.
Engine::Routine ShopDailyGroup::UpdateRemainTime() {
  const Data::DateTime reset = Network::NetworkManager::Verify()
                                   ? Network::NetworkManager::Instance()->GetDailyResetTime()
                                   : Data::NEVER;
  const std::string format = Localization::Get("shop_008");
  for (;;) {
    const Data::DateTime now = Now();
    auto* label = _remainTime.Get();
    if (now > reset) {
      if (label != nullptr) label->SetText(FormatText(format, 0, 0));
      co_return;
    }
    // Whole minutes, split into hours and minutes: 125 left are shown as 2 and 5, and less than
    // one minute as 0 and 0.
    const auto left = std::chrono::duration_cast<std::chrono::minutes>(reset - now).count();
    if (label != nullptr) label->SetText(FormatText(format, left / 60, left % 60));
    co_await Engine::Wait::Seconds(1);
  }
}

void ShopDailyGroup::FinishCoolTime() {
  if (_dailyManager != nullptr) _dailyManager->FinishCoolTime();
}

void ShopDailyGroup::OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  if (_manager != nullptr) _manager->OnPurchase(category, idx, std::move(callback));
}

void ShopDailyItem::Awake() {
  ShopItem::Awake();
  if (auto* button = _button.Get()) button->OnClick().Subscribe([this] { OnClick(); });
}

// A disabled row keeps no countdown; it takes another UpdateInfo on the active row to start one.
void ShopDailyItem::OnDisable() {
  _coolTime.Stop();
}

void ShopDailyItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  ShopItem::Set(std::move(data));
  UpdateInfo();
}

void ShopDailyItem::UpdateInfo() {
  const auto* d = dynamic_cast<const ShopModel::DailyItemInfo*>(_data.get());
  if (d == nullptr) return;
  const int32_t f = d->freeCount;
  const int32_t a = d->adCount;
  const int32_t p = d->purchaseCount;
  const bool soldOut = !d->EnablePurchase();
  if (auto* sale = _saleValue.Get(); sale != nullptr && d->saleValue > 0)
    sale->SetText(std::to_string(d->saleValue) + "% OFF");
  if (auto* count = _count.Get()) count->SetText("x" + std::to_string(d->rewardCount));
  if (auto* icon = _icon.Get()) icon->SetSprite(d->icon);
  if (auto* slot = _slot.Get()) slot->SetSprite(d->slot);
  const bool isItem = d->IsItem();
  if (d->costType == ShopCostType::Ad) {
    // With freeCount 1, adCount 3 and purchaseCount 2 the text reads 2/3, the ad purchases left
    // out of those allowed.
    if (auto* text = _freeText.Get())
      text->SetText(p < f ? Localization::Get("info_006") : FormatText("{0}/{1}", f + a - p, a));
    if (auto* ad = _adIcon.Get()) ad->SetActive(p >= f);
  } else {
    if (auto* button = _button.Get()) button->SetInteractable(!isItem);
    if (auto* slot = _slot.Get()) slot->SetRaycastTarget(!isItem);
    if (auto* icon = _priceIcon.Get()) icon->SetSprite(d->currencyIcon);
    if (auto* price = _priceText.Get()) price->SetText("x" + std::to_string(d->costCount));
  }
  if (isItem) {
    if (auto* icon = _itemIcon.Get()) icon->SetSprite(d->icon);
    if (auto* grade = _itemGradeIcon.Get()) grade->SetSprite(d->gradeIcon);
    if (auto* type = _itemTypeIcon.Get()) type->SetSprite(d->itemTypeIcon);
  }
  // Every row shows either the currency picture or the piece, whatever it costs: a row left with
  // the template's empty piece picture draws a blank square over its reward.
  if (auto* icon = _icon.Get()) icon->GetGameObject().SetActive(!isItem);
  if (auto* icon = _itemIcon.Get()) icon->GetGameObject().SetActive(isItem);
  if (auto* grade = _itemGradeIcon.Get()) grade->GetGameObject().SetActive(isItem);
  if (auto* count = _count.Get()) count->GetGameObject().SetActive(!isItem);
  // A row that has free or ad purchases shows the free block and one without them the price; once
  // sold out, both give way to the purchased mark.
  const int32_t n = f + a;
  if (auto* tag = _saleTag.Get()) tag->SetActive(d->saleValue > 0);
  if (auto* free = _free.Get()) free->SetActive(!soldOut && n > 0);
  if (auto* price = _price.Get()) price->SetActive(!soldOut && n == 0);
  if (auto* mark = _purchased.Get()) mark->SetActive(soldOut);
  if (Cooling(*d)) {
    // The old countdown ends first, so that repeated redraws do not leave several running on one
    // label.
    _coolTime.Stop();
    if (GetGameObject().ActiveInHierarchy()) _coolTime = StartCoroutine(UpdateAdCoolTime(d->purchaseTime));
  } else if (auto* cool = _adCoolTime.Get()) {
    cool->GetGameObject().SetActive(false);
  }
}

Engine::Routine ShopDailyItem::UpdateAdCoolTime(Data::DateTime purchaseTime) {
  if (purchaseTime == Data::NEVER) co_return;
  if (auto* cool = _adCoolTime.Get()) cool->GetGameObject().SetActive(true);
  const std::string format = Localization::Get("info_023");
  for (;;) {
    // With a cool-down of 300 s and 100 s gone, r is 200 and the label shows 3 and 20.
    const int64_t r = COOL_TIME - SecondsSince(purchaseTime);
    auto* cool = _adCoolTime.Get();
    // Zero still gets its own pass, so the label goes and the group is told shortly after
    // OnPurchase has begun to accept taps again.
    if (r < 0) {
      if (cool != nullptr) cool->GetGameObject().SetActive(false);
      if (_dailyManager != nullptr) _dailyManager->FinishCoolTime();
      co_return;
    }
    if (cool != nullptr) cool->SetText(FormatText(format, r / 60, r % 60));
    co_await Engine::Wait::Seconds(1);
  }
}

void ShopDailyItem::OnClick() {
  const auto* d = dynamic_cast<const ShopModel::DailyItemInfo*>(_data.get());
  if (d == nullptr || d->IsItem()) return;
  const auto* slot = _slot.Get();
  const Engine::Vector3 at =
      slot != nullptr ? slot->GetGameObject().GetTransform().Position() : Engine::Vector3{};
  Tooltip::ShowTooltip(at.x, at.y, d->name, d->desc);
}

void ShopDailyItem::OnPurchase() {
  const auto* d = dynamic_cast<const ShopModel::DailyItemInfo*>(_data.get());
  if (_advertisementManager == nullptr || _manager == nullptr || d == nullptr || _waitingAd) return;
  const int32_t f = d->freeCount;
  const int32_t a = d->adCount;
  const int32_t p = d->purchaseCount;
  // Tested before the ad skip, so owning the skip does not shorten the wait. A cool-down that has
  // run out falls through to the checks below.
  if (Cooling(*d)) {
    const int64_t r = COOL_TIME - SecondsSince(d->purchaseTime);
    if (r > 0) {
      MessagePopup::ShowMessage(FormatText(Localization::Get("shop_011"), r / 60, r % 60));
      return;
    }
  }
  if (!d->EnablePurchase()) {
    MessagePopup::ShowMessage(Localization::Get("shop_010"));
    return;
  }
  // With freeCount 1 and adCount 3, the first purchase goes straight to Buy and the next three
  // need an ad, unless the skip is owned. An unwatched ad ends without a message.
  if (d->costType == ShopCostType::Ad && f <= p && p < f + a && !AdSkipOwned())
    return ShowAdThenBuy(*_advertisementManager, AdEventType::rv_gem_free, false);
  Buy();
}

void NotifyShopDailyItem::Set(int32_t idx) {
  _idx = idx;
}

void NotifyShopDailyItem::Notify(NotifyType /*type*/) {
  const auto* row = dynamic_cast<const Data::Shop::DailyItemInfo*>(ShopRow(ShopCategoryType::Daily, _idx));
  if (row == nullptr || row->costType != ShopCostType::Ad) return;
  const int32_t f = row->freeCount;
  const int32_t p = row->purchaseCount;
  // With freeCount 1 and adCount 3, the badge is lit at 0 and 1 purchases, at 2 and 3 only after
  // the cool-down, and dark at 4. The >= agrees with OnPurchase, which refuses only while seconds
  // remain.
  const bool lit = p < f + row->adCount && (p <= f || SecondsSince(row->purchaseTime) >= COOL_TIME);
  // Needs the qualified name, since this class's own Set(int32_t) hides the base's.
  NotifyHandler::Set(RedDotType::Normal);
  Show(lit);
}

}  // namespace Ostrelvane::UI
