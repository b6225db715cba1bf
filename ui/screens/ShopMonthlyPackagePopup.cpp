/*
 * Shows the monthly packages, sells them and hands out their daily rewards. The popup owns the
 * package models and creates one row per model; each row keeps a plain pointer to its model, so
 * the model list must not change while rows still use it. Button clicks travel from the row to the
 * popup, which sends the request, refreshes the model in place from the shop data and then calls
 * back so the row redraws. What a row shows is worked out by RowStateOf from the purchase time,
 * the rewards taken and the current time. One shared busy check keeps a purchase and a claim from
 * overlapping.
 */
#include "ui/screens/ShopMonthlyPackagePopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/ResourceManager.h"
#include "core/Constants.h"
#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/screens/ItemViews.h"
#include "ui/screens/ShopModels.h"

namespace Ostrelvane::UI {

namespace {
// The time comes from the network manager, and NEVER stands in when there is none.
Data::DateTime Now() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}
}  // namespace

namespace MonthlyPackage {

PackageItemInfo::PackageItemInfo(const Data::Shop::PackageItemInfo& info, std::string price,
                                 std::string discountPrice)
    : idx(info.idx),
      name(info.name),
      icon(info.icon.value_or("")),
      slotType(info.slotType),
      costType(info.costType),
      cycleType(info.cycleType),
      price(std::move(price)),
      discountPrice(std::move(discountPrice)),
      purchaseTime(info.purchaseTime),
      purchaseCount(info.purchaseCount) {
  // Every reward is kept, ad skips included, unlike in the shop's own package model; the row later
  // decides which become pictures and which become text lines.
  if (info.rewards != nullptr)
    for (const auto& r : *info.rewards)
      rewards.push_back({r.name, r.rewardIcon, r.rewardSlot, r.rewardCount, r.rewardType});
}

// The count is in the base row, but the purchase time exists only in the package row, hence the
// cast. Both feed RowStateOf, so a row must redraw after this call.
void PackageItemInfo::UpdateInfo(const Data::Shop::ItemInfo& info) {
  purchaseCount = info.purchaseCount;
  if (const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(&info))
    purchaseTime = package->purchaseTime;
}

// Example with a 30 day cycle, 2.5 days after the purchase and one reward taken: days is 2,
// waiting is 2 - 1 + 1 = 2, the claim is open because 2 >= 1, and 27.5 days remain, shown as 27.
// With three taken, waiting is 0 and the claim is closed. A package never bought keeps the default
// state.
RowState RowStateOf(const PackageItemInfo& data, Data::DateTime now) {
  RowState state;
  if (data.purchaseTime == Data::NEVER) return state;
  // The numeric value of the cycle type is used directly as the length in days.
  const Data::DateTime end = data.purchaseTime + std::chrono::days(static_cast<int32_t>(data.cycleType));
  state.active = now < end;
  // Days are full 24 hour spans since the purchase, not calendar days, so the next reward opens at
  // the hour of the purchase. On the first day the value is 0 and one reward is already waiting.
  const auto days =
      static_cast<int32_t>(std::chrono::floor<std::chrono::days>(now - data.purchaseTime).count());
  state.waiting = days - data.purchaseCount + 1;
  state.claimable = days >= data.purchaseCount;
  // Rounded down, so the last day of a running package gives 0 although it is still active.
  state.daysLeft =
      state.active ? static_cast<int32_t>(std::chrono::floor<std::chrono::days>(end - now).count()) : 0;
  return state;
}

}  // namespace MonthlyPackage

void ShopMonthlyPackaageRewardItem::Set(const MonthlyPackage::RewardRow& data) {
  ItemViews::SetSprite(_rewardIcon, data.icon);
  ItemViews::SetSprite(_rewardSlot, data.slot);
  ItemViews::SetText(_rewardName, data.name);
  ItemViews::SetText(_rewardCount, data.count);
}

void ShopMonthlyPackageDescItem::Set(const std::string& data) {
  ItemViews::SetText(_desc, data);
}

void ShopMonthlyPackageItem::Awake() {
  if (auto* b = _purchaseButton.Get()) b->OnClick().Subscribe([this] { OnPurchase(); });
  if (auto* b = _claimButton.Get()) b->OnClick().Subscribe([this] { OnReceiveReward(); });
}

// The row borrows the model and does not copy it, so the model must outlive the row or be replaced
// by another Set. Null detaches the row: it keeps its last look, and refreshes and clicks then do
// nothing.
void ShopMonthlyPackageItem::Set(const MonthlyPackage::PackageItemInfo* data) {
  _data = data;
  if (data == nullptr) return;
  std::vector<MonthlyPackage::RewardRow> pictures;
  std::vector<std::string> lines;
  for (const auto& reward : data->rewards) {
    const std::string text = Localization::Get(reward.name);
    const std::string count = fmt::format("{}", reward.count);
    // Gems go to the picture list with their count as a separate text. Other rewards become a
    // line: the inner call wraps the count in green and the outer one inserts it into the reward's
    // localized text.
    if (reward.rewardType == RewardType::REWARD_GEM)
      pictures.push_back({reward.icon, reward.slot, text, count});
    else
      lines.push_back(FormatText(text, FormatText("<color=green>{0}</color>", count)));
  }
  ItemViews::SetText(_titleText, Localization::Get(data->name));
  ItemViews::SetText(_priceText, data->price);
  if (auto* list = _rewardPresenter.Get()) list->Set<ShopMonthlyPackaageRewardItem>(pictures);
  if (auto* list = _descPresenter.Get()) list->Set<ShopMonthlyPackageDescItem>(lines);
  UpdateInfo();
}

// Redraws only what depends on time or on rewards taken; title, price and reward lists are left as
// Set made them.
void ShopMonthlyPackageItem::UpdateInfo() {
  if (_data == nullptr) return;
  const MonthlyPackage::RowState state = MonthlyPackage::RowStateOf(*_data, Now());
  // Two lines: our text component breaks at a real line end.
  ItemViews::SetText(_claimButtonText, Localization::Get("info_055") + "\n" +
                                           FormatText(Localization::Get("shop_025"), state.waiting));
  ItemViews::SetText(_activateText, state.active
                                        ? "<color=green>" + Localization::Get("shop_021") + "</color>"
                                        : "<color=white>" + Localization::Get("shop_022") + "</color>");
  if (auto* b = _claimButton.Get()) b->SetInteractable(state.claimable);
  ItemViews::SetSprite(_claimButtonImage,
                       state.claimable ? ACTIVE_BUTTON_PATH_NAME : INACTIVE_BUTTON_PATH_NAME);
  // The text is hidden at 0 days left, which includes the last day of an active package, while the
  // claim button stays visible.
  ItemViews::SetActive(_remainText, state.daysLeft > 0);
  if (state.daysLeft > 0)
    ItemViews::SetText(_remainText, FormatText(Localization::Get("shop_remain_time_005"), state.daysLeft));
  OnChageButton(state.active);
}

// Exactly one of the two buttons is shown, so a package cannot be bought again from its row while
// it runs.
void ShopMonthlyPackageItem::OnChageButton(bool activate) {
  ItemViews::SetActive(_purchaseButton, !activate);
  ItemViews::SetActive(_claimButton, activate);
}

void ShopMonthlyPackageItem::OnPurchase() {
  if (_manager == nullptr || _data == nullptr) return;
  // The answer may come after the popup has rebuilt its rows and destroyed this one, so the
  // callback holds a reference and checks it instead of capturing this.
  Engine::Ref<ShopMonthlyPackageItem> self(this);
  _manager->OnPurchase(ShopCategoryType::MonthlyPackage, _data->idx, [self] {
    if (auto* row = self.Get()) row->UpdateInfo();
  });
}

void ShopMonthlyPackageItem::OnReceiveReward() {
  if (_manager == nullptr || _data == nullptr) return;
  Engine::Ref<ShopMonthlyPackageItem> self(this);
  _manager->OnReceiveReward(ShopCategoryType::MonthlyPackage, _data->idx, [self] {
    if (auto* row = self.Get()) row->UpdateInfo();
  });
}

// Safe to call again: the old models and rows are replaced. With no shop or no monthly rows, the
// popup ends up empty.
void ShopMonthlyPackagePopup::Initialize(const Data::Shop* shop, IPurchaseHandler* purchaseHandler,
                                         IShopManager* shopManager) {
  _shop = shop;
  _purchaseHandler = purchaseHandler;
  _shopManager = shopManager;
  _itemInfos.clear();
  if (const auto* rows = shop != nullptr ? shop->GetItemInfos(ShopCategoryType::MonthlyPackage) : nullptr) {
    for (const auto& row : *rows) {
      const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(row.get());
      // The plain monthly card is the patrol's to sell.
      if (package == nullptr || package->idx == Constants::MONTHLY_PACKAGE_IDX) continue;
      _itemInfos.emplace_back(*package, ShopModel::PriceLabel(*package), std::string());
    }
  }
  // Rows are made only after the list is complete. They keep addresses of its elements, and a
  // later emplace_back could move those elements.
  Set(_itemInfos);
}

// The rows point into the list passed here, so it has to live as long as they do; Initialize
// passes the popup's own member.
void ShopMonthlyPackagePopup::Set(const std::vector<MonthlyPackage::PackageItemInfo>& itemInfos) {
  auto* root = _itemRoot.Get();
  for (auto& row : _rows)
    if (auto* r = row.Get()) Core::ResourceManager::Destroy(&r->GetGameObject(), 0);
  _rows.clear();
  int32_t n = 0;
  for (const auto& model : itemInfos) {
    Engine::GameObject* go =
        Detail::InstantiateUI(model.slotType, root != nullptr ? &root->GetTransform() : nullptr);
    auto* row = go != nullptr ? go->GetComponent<ShopMonthlyPackageItem>() : nullptr;
    // An object without the row component is destroyed and skipped. The counter moves only for
    // rows that were kept, so the numbers in the object names have no gaps.
    if (row == nullptr) {
      if (go != nullptr) Core::ResourceManager::Destroy(go, 0);
      continue;
    }
    go->SetName(FormatText("{0}_{1}", model.slotType, n));
    row->SetManager(this);
    row->Set(&model);
    _rows.emplace_back(row);
    ++n;
  }
}

void ShopMonthlyPackagePopup::Show() {
  UIPanel::Show();
  // Days pass and packages end while the popup is closed.
  for (auto& row : _rows)
    if (auto* r = row.Get()) r->UpdateInfo();
}

// The pointer leads into the popup's own list and holds until the next Initialize. An unknown idx
// gives null.
MonthlyPackage::PackageItemInfo* ShopMonthlyPackagePopup::GetPackageItemInfo(int32_t idx) {
  auto it = std::find_if(_itemInfos.begin(), _itemInfos.end(), [idx](const auto& m) { return m.idx == idx; });
  return it != _itemInfos.end() ? &*it : nullptr;
}

void ShopMonthlyPackagePopup::OnPurchase(ShopCategoryType category, int32_t idx,
                                         std::function<void()> callback) {
  // The guard is asked last because Begin starts it; with a missing handler or a running request
  // it must not be started.
  if (_purchaseHandler == nullptr || Requesting() || !_guard.Begin()) return;
  Engine::Ref<ShopMonthlyPackagePopup> self(this);
  _purchaseHandler->Purchase(category, idx, [self, category, idx, callback = std::move(callback)] {
    auto* popup = self.Get();
    if (popup == nullptr || popup->_shop == nullptr) return;
    auto* model = popup->GetPackageItemInfo(idx);
    const auto* row = popup->_shop->GetItemInfo(category, idx);
    if (model == nullptr || row == nullptr) return;
    // The model has to be refreshed before the callback, because the row redraws from it.
    model->UpdateInfo(*row);
    if (callback) callback();
  });
}

void ShopMonthlyPackagePopup::OnReceiveReward(ShopCategoryType category, int32_t idx,
                                              std::function<void()> callback) {
  if (Requesting()) return;
  // Set before sending, so a second click on this or another row is refused until the answer
  // arrives.
  _requesting = true;
  Loading::Show();
  Engine::Ref<ShopMonthlyPackagePopup> self(this);
  Network::NetworkManager::RequestReceiveCumulativeReward(
      category, idx,
      [self, category, idx, callback = std::move(callback)](bool success,
                                                            const std::vector<Data::Reward>& rewards) {
        if (auto* popup = self.Get()) {
          // Cleared before the result is checked, so a failed claim can be tried again.
          popup->_requesting = false;
          auto* model = popup->GetPackageItemInfo(idx);
          if (success && model != nullptr) {
            if (const auto* row =
                    popup->_shop != nullptr ? popup->_shop->GetItemInfo(category, idx) : nullptr) {
              model->UpdateInfo(*row);
              if (callback) callback();
            }
            // Runs for a successful claim even if the shop row was not found; only the model's
            // refresh and the row's redraw depend on that row.
            if (popup->_shopManager != nullptr) popup->_shopManager->CompletePurchase(category, idx, rewards);
          }
        }
        // Outside the popup check, so the loading display goes away even when the popup no longer
        // exists.
        Loading::Hide();
      });
}

}  // namespace Ostrelvane::UI
