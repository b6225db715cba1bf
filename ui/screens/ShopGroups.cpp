/*
 * Provides the common behaviour of shop groups and their rows, and the gem and gold kinds of both.
 * A tap on a row's purchase button reaches the virtual OnPurchase, which may show an ad before it
 * calls Buy; the group passes the request to the screen, and a success returns as a redraw of that
 * row. Managers are held as plain pointers, so they must outlive their use here. Each kind of row
 * casts the shared model to its own type and skips its own drawing when the cast fails.
 */
#include "ui/screens/ShopGroups.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/Localization.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/MessagePopup.h"

namespace Ostrelvane::UI {

bool AdSkipOwned() {
  // Verify comes first so that Instance is not used without a network manager; the skip then
  // counts as not owned.
  return Network::NetworkManager::Verify() &&
         Network::NetworkManager::Instance()->data().user().activateAdSkip();
}

Data::Shop::ItemInfo* ShopRow(ShopCategoryType category, int32_t idx) {
  if (!Network::NetworkManager::Verify()) return nullptr;
  return Network::NetworkManager::Instance()->data().shop().GetItemInfo(category, idx);
}

void ShopGroup::Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) {
  _advertisementManager = advertisementManager;
  _notifyManager = notifyManager;
}

void ShopGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  _itemInfos = itemInfos;
}

void ShopGroup::UpdateInfo() {
  if (!_itemInfos || _items.empty()) return;
  for (auto& row : _items)
    if (auto* item = row.Get()) item->UpdateInfo();
}

bool ShopGroup::IsEmpty() const {
  // Looks at the container's children, not at _items, so objects placed there by other means count
  // too. A missing container counts as empty.
  const auto* root = _itemRoot.Get();
  return root == nullptr || root->GetGameObject().GetTransform().Children().empty();
}

// Searches by the model's shop idx, unlike GetItemByIndex, which takes a position in the list.
// Rows that are gone or have no model are passed over.
ShopItem* ShopGroup::GetItem(int32_t idx) const {
  for (const auto& row : _items)
    if (auto* item = row.Get(); item != nullptr && item->data() != nullptr && item->data()->idx == idx)
      return item;
  return nullptr;
}

ShopItem* ShopGroup::GetItemByIndex(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_items.size())) return nullptr;
  return _items[static_cast<size_t>(index)].Get();
}

int32_t ShopGroup::GetItemIndex(const ShopItem* item) const {
  for (size_t i = 0; i < _items.size(); ++i)
    if (_items[i].Get() == item) return static_cast<int32_t>(i);
  return -1;
}

void ShopGroup::OnEnable() {
  if (_notifyManager != nullptr) _notifyManager->Register(_notifyListeners);
}

void ShopGroup::OnDisable() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
}

void ShopGroup::ReleaseNotify() {
  if (_notifyManager != nullptr) _notifyManager->UnRegister(_notifyListeners);
  // Cleared so that a later OnDisable or Reregister no longer reaches the manager.
  _notifyManager = nullptr;
}

void ShopGroup::Reregister() {
  if (_notifyManager == nullptr) return;
  _notifyManager->UnRegister(_notifyListeners);
  _notifyManager->Register(_notifyListeners);
}

void ShopGroup::Listen(INotifyListener* listener) {
  // Null and repeated listeners are dropped, so a badge stands in the list once however often it
  // is offered.
  if (listener != nullptr &&
      std::find(_notifyListeners.begin(), _notifyListeners.end(), listener) == _notifyListeners.end())
    _notifyListeners.push_back(listener);
}

void ShopItem::Awake() {
  // The call is virtual, so daily and gold rows run their own purchase rules. An override of Awake
  // must call this one, or the purchase button does nothing.
  if (auto* button = _purchase.Get()) button->OnClick().Subscribe([this] { OnPurchase(); });
}

void ShopItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  _data = std::move(data);
  // With no model the row keeps its former title and icon, and Buy and OnPurchase do nothing.
  if (!_data) return;
  if (auto* title = _title.Get()) title->SetText(Localization::Get(_data->name));
  if (auto* icon = _icon.Get()) icon->SetSprite(_data->icon);
}

ShopCallback ShopItem::Done() {
  // The answer may come after the row is gone, so the callback holds a reference it can test
  // instead of a bare this.
  Engine::Ref<ShopItem> self(this);
  return [self](bool success) {
    if (auto* row = self.Get(); row != nullptr && success) row->UpdateInfo();
  };
}

void ShopItem::Buy() {
  if (_manager != nullptr && _data) _manager->OnPurchase(_data->category, _data->idx, Done());
}

void ShopItem::ShowAdThenBuy(IAdvertisementManager& ads, AdEventType type, bool toastOnFailure) {
  // Set before Show, because an answer given during the call would otherwise clear the flag first
  // and leave the row waiting for good.
  _waitingAd = true;
  Engine::Ref<ShopItem> self(this);
  ads.Show(type, [self, toastOnFailure](bool watched) {
    auto* row = self.Get();
    if (row == nullptr) return;
    row->_waitingAd = false;
    if (watched)
      row->Buy();
    else if (toastOnFailure)
      MessagePopup::ShowMessage(Localization::Get("info_010"));
  });
}

void ShopItem::OnPurchase() {
  if (!_data || _waitingAd) return;
  // Gem rows use this version. A row that costs no ad buys at once; an ad row without an
  // advertisement instance ignores the tap.
  if (_data->costType != ShopCostType::Ad) return Buy();
  // The ad skip skips this ad too.
  if (AdSkipOwned()) return Buy();
  if (auto* ads = Advertisement::Instance()) ShowAdThenBuy(*ads, AdEventType::rv_gem_free, true);
}

void ShopGemGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  ShopGroup::Set(itemInfos);
  BuildRows<ShopGemItem>(itemInfos, [this](ShopGemItem& row, const auto& model) {
    row.Set(model);
    row.SetManager(this);
  });
}

void ShopGemGroup::OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  if (_manager != nullptr) _manager->OnPurchase(category, idx, std::move(callback));
}

void ShopGemItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  ShopItem::Set(std::move(data));
  const auto* gem = dynamic_cast<const ShopModel::GemItemInfo*>(_data.get());
  if (gem == nullptr) return;
  const bool ad = gem->costType == ShopCostType::Ad;
  if (auto* icon = _adIcon.Get()) icon->SetActive(ad);
  if (auto* price = _price.Get()) {
    price->GetGameObject().SetActive(!ad);
    if (!ad) price->SetText(gem->price);
  }
  if (auto* reward = _reward.Get()) reward->SetText(std::to_string(gem->rewardCount));
  // The bonus equals the reward itself: a rewardCount of 500 gives "500" and "+500".
  if (auto* bonus = _bonusText.Get()) bonus->SetText("+" + std::to_string(gem->rewardCount));
  UpdateInfo();
}

void ShopGemItem::UpdateInfo() {
  const auto* gem = dynamic_cast<const ShopModel::GemItemInfo*>(_data.get());
  if (gem == nullptr) return;
  // The bonus mark shows as long as firstPurchase is false.
  if (auto* bonus = _bonus.Get()) bonus->SetActive(!gem->firstPurchase);
}

void ShopGoldGroup::Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) {
  ShopGroup::Initialize(advertisementManager, notifyManager);
  _notifyListeners.clear();
}

void ShopGoldGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  ShopGroup::Set(itemInfos);
  BuildRows<ShopGoldItem>(itemInfos, [this](ShopGoldItem& row, const auto& model) {
    // Copies the group's pointer, so Initialize must have run on the group before Set; a gold row
    // without it ignores purchase taps.
    row.Initialize(_advertisementManager);
    row.Set(model);
    row.SetManager(this);
    if (auto* badge = row.GetGameObject().GetComponent<NotifyShopGoldItem>()) {
      badge->Set(model->idx);
      Listen(badge);
    }
  });
  Reregister();
}

void ShopGoldGroup::UpdateInfo() {
  ShopGroup::UpdateInfo();
  // Follows the redraw of the rows and has the badges judged again after a change in purchases.
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::None);
}

void ShopGoldGroup::OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  if (_manager != nullptr) _manager->OnPurchase(category, idx, std::move(callback));
}

void ShopGoldItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  ShopItem::Set(std::move(data));
  const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(_data.get());
  if (gold == nullptr) return;
  if (auto* price = _priceText.Get()) price->SetText(std::to_string(gold->priceCount));
  UpdateInfo();
}

void ShopGoldItem::UpdateInfo() {
  const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(_data.get());
  if (gold == nullptr) return;
  // With a daily cycleCount of 2, freeCount 1 and adCount 1, no purchases show the free mark
  // alone, one shows it with the ad icon, and two show the price.
  const bool free = gold->cycleType == ShopCycleType::Daily && gold->purchaseCount < gold->cycleCount;
  const bool ad = gold->adCount >= 1 && gold->purchaseCount == gold->freeCount;
  if (auto* reward = _reward.Get()) reward->SetText(std::to_string(gold->rewardCount));
  if (auto* marker = _free.Get()) marker->SetActive(free);
  if (auto* icon = _adIcon.Get()) icon->SetActive(ad);
  if (auto* price = _price.Get()) price->SetActive(!free);
}

void ShopGoldItem::OnPurchase() {
  const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(_data.get());
  if (_advertisementManager == nullptr || _manager == nullptr || gold == nullptr || _waitingAd) return;
  // Only the purchase right after the free ones asks for an ad; at other counts, or with the skip
  // owned, the row buys directly.
  if (gold->adCount > 0 && gold->purchaseCount == gold->freeCount && !AdSkipOwned())
    return ShowAdThenBuy(*_advertisementManager, AdEventType::rv_gold_free, false);
  Buy();
}

void NotifyShopGoldItem::Set(int32_t idx) {
  _idx = idx;
  // Remembers only whether a gold row was found, not the row itself; Notify looks it up afresh and
  // so sees the current counts.
  _watched = dynamic_cast<const Data::Shop::GoldItemInfo*>(ShopRow(ShopCategoryType::Gold, idx)) != nullptr;
}

void NotifyShopGoldItem::Notify(NotifyType /*type*/) {
  if (!_watched) return;
  const auto* row = dynamic_cast<const Data::Shop::GoldItemInfo*>(ShopRow(ShopCategoryType::Gold, _idx));
  // Rows without a cycle leave the badge untouched.
  if (row == nullptr || row->cycleType == ShopCycleType::None) return;
  NotifyHandler::Set(RedDotType::Normal);
  // With cycleCount 2 the badge is lit at 0 and 1 purchases and dark at 2.
  Show(row->purchaseCount < row->cycleCount);
}

}  // namespace Ostrelvane::UI
