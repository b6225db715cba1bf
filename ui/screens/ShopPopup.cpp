/*
 * Runs the shop screen, from building its offers to paying for them. Initialize turns the data
 * rows into models held in _itemInfos, and ShowData hands those lists to the groups. A click comes
 * back through OnPurchase, which buys at once or opens a confirming popup, and the purchase
 * handler does the actual buying. After a purchase the model is refreshed from its data row before
 * the caller is told. _purchasing blocks a second purchase until the busy report ends the first.
 * Initialize has to come before ShowData, and Release cuts the ties to the handler and managers.
 */
#include "ui/screens/ShopPopup.h"

#include <chrono>
#include <string>
#include <utility>

#include "core/Localization.h"
#include "core/SceneManager.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "data/Stage.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkReports.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/framework/Manager.h"
#include "ui/framework/MessagePopup.h"
#include "ui/screens/ShopPackage.h"

namespace Ostrelvane::UI {

namespace {

constexpr const char* LOG = "shop";

// Finds the group to scroll to. None and categories without a group of their own give null, which
// UpdateScroll takes as nothing to do.
ShopGroup* GroupOf(ShopPopup& shop, ShopCategoryType category) {
  switch (category) {
    case ShopCategoryType::Gem:
      return shop._gems.Get();
    case ShopCategoryType::Gold:
      return shop._gold.Get();
    case ShopCategoryType::Daily:
      return shop._daily.Get();
    case ShopCategoryType::Package:
      return shop._package.Get();
    case ShopCategoryType::Supply:
      return shop._supply.Get();
    case ShopCategoryType::ChapterPackage:
      return shop._chapterPackage.Get();
    default:
      return nullptr;
  }
}

}  // namespace

// May be called again: the pointers and group managers are set each time, which restores what
// Release cleared, while the models are built only once. None of the objects passed in is owned
// here.
void ShopPopup::Initialize(Data::Shop* shop, Data::Stage* stage, Data::Currency* currency, Data::Item* item,
                           Data::ContentUnlock* contentUnlock, IPurchaseHandler* purchaseHandler,
                           IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) {
  // These are stored before the rows are read because AddItemInfo needs the currency, the items
  // and the stage.
  _shop = shop;
  _stage = stage;
  _currency = currency;
  _item = item;
  _contentUnlock = contentUnlock;
  _purchaseHandler = purchaseHandler;
  _advertisementManager = advertisementManager;
  _notifyManager = notifyManager;
  // A call without a shop leaves the flag unset, so a later call can still build the models. Once
  // it is set, rows are not read again; a second pass would list each offer twice.
  if (!_initialized && shop != nullptr) {
    _initialized = true;
    for (ShopCategoryType category :
         {ShopCategoryType::Gem, ShopCategoryType::Gold, ShopCategoryType::Daily, ShopCategoryType::Package,
          ShopCategoryType::Supply, ShopCategoryType::ChapterPackage}) {
      if (const auto* rows = shop->GetItemInfos(category))
        for (const auto& row : *rows) AddItemInfo(*row);
    }
    // Subscribing inside this block gives one subscription and one token for OnDestroy to hand
    // back.
    Engine::Ref<ShopPopup> self(this);
    // The purchase handler reports the end of every purchase, answered or refused.
    _busyToken = Network::NetworkReports::Current().busy.Subscribe([self](bool busy) {
      if (auto* screen = self.Get(); screen != nullptr && !busy) screen->_purchasing = false;
    });
  }
  if (auto* group = _package.Get()) group->SetManager(this);
  if (auto* group = dynamic_cast<ShopChapterPackageGroup*>(_chapterPackage.Get())) {
    group->Initialize(stage);
    group->SetManager(this);
  }
  if (auto* group = _specialSupply.Get()) {
    group->Initialize(advertisementManager, nullptr);
    group->SetManager(this);
  }
  if (auto* group = dynamic_cast<ShopSupplyGroup*>(_supply.Get())) {
    group->Initialize(advertisementManager, notifyManager);
    // The popup serves its groups under several manager interfaces; the cast names the one this
    // group takes.
    group->SetManager(static_cast<IShopSupplyGroupUIManager*>(this));
  }
  if (auto* group = _gems.Get()) {
    group->Initialize(advertisementManager, nullptr);
    group->SetManager(this);
  }
  if (auto* group = _gold.Get()) {
    group->Initialize(advertisementManager, notifyManager);
    group->SetManager(this);
  }
  if (auto* group = dynamic_cast<ShopDailyGroup*>(_daily.Get())) {
    group->Initialize(advertisementManager, notifyManager);
    group->SetManager(static_cast<IShopDailyGroupUIManager*>(this));
  }
  // A missing unlock table counts as locked. UpdateInfo checks this active state and leaves a
  // hidden daily group alone.
  if (auto* group = _daily.Get())
    group->GetGameObject().SetActive(contentUnlock != nullptr &&
                                     contentUnlock->IsUnlock(MenuType::menu_shop_daily));
}

// Detaches the groups and drops the outside managers. With no handler, the purchase paths return
// early. The models and the busy subscription stay, so that Initialize can connect the screen
// again.
void ShopPopup::Release() {
  for (auto* group : {_package.Get(), _daily.Get(), _chapterPackage.Get(), _specialSupply.Get(),
                      _supply.Get(), _gems.Get(), _gold.Get()})
    if (group != nullptr) {
      group->ReleaseNotify();
      group->SetManager(nullptr);
    }
  _notifyManager = nullptr;
  _purchaseHandler = nullptr;
  _manager = nullptr;
}

void ShopPopup::OnDestroy() {
  Network::NetworkReports::Current().busy.Unsubscribe(_busyToken);
}

// Makes the model for one data row and files it under its category. Gem, daily and package rows
// fall through to the push at the end; gold and supply rows add themselves and return. A row whose
// type does not fit its category is left out.
void ShopPopup::AddItemInfo(const Data::Shop::ItemInfo& row) {
  std::shared_ptr<ShopModel::ShopItemInfo> model;
  switch (row.category) {
    case ShopCategoryType::Gem:
      if (const auto* gem = dynamic_cast<const Data::Shop::GemItemInfo*>(&row))
        model = std::make_shared<ShopModel::GemItemInfo>(*gem, ShopModel::PriceLabel(row));
      break;
    case ShopCategoryType::Gold:
      if (const auto* gold = dynamic_cast<const Data::Shop::GoldItemInfo*>(&row)) {
        model = std::make_shared<ShopModel::GoldItemInfo>(*gold);
        // The model has to be in the list first, since UpdateGoldRewardCounts walks the list to
        // set the amounts.
        _itemInfos[row.category].push_back(model);
        UpdateGoldRewardCounts();
        return;
      }
      break;
    case ShopCategoryType::Daily:
      // The reward is looked up in both the currency and the item data, so without either of them
      // no daily offer is made.
      if (const auto* daily = dynamic_cast<const Data::Shop::DailyItemInfo*>(&row);
          daily && _currency && _item)
        model = std::make_shared<ShopModel::DailyItemInfo>(
            *daily, ShopModel::LookUpDailyReward(*daily, *_currency, *_item));
      break;
    case ShopCategoryType::Package:
    case ShopCategoryType::ChapterPackage:
      if (const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(&row))
        model =
            std::make_shared<ShopModel::PackageItemInfo>(*package, ShopModel::PriceLabel(row), std::string());
      break;
    case ShopCategoryType::Supply: {
      const auto* supply = dynamic_cast<const Data::Shop::SupplyItemInfo*>(&row);
      // Inactive boxes and the LargeSupplies category get no model and so never reach the screen.
      if (supply == nullptr || !supply->active ||
          supply->supplyCategory == ShopSupplyCategoryType::LargeSupplies)
        return;
      // The event box is offered for seven days, 168 hours, from the first login, and the exact
      // end no longer counts. Without a network manager the time is unknown and the box is left
      // out. This is tested only while the models are built.
      if (supply->supplyCategory == ShopSupplyCategoryType::SpecialSuppliesEvent) {
        auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
        if (network == nullptr ||
            network->GetCurrentTime() >= network->GetFirstLoginTime() + std::chrono::hours(24 * 7))
          return;
      }
      // A supply row stands for one way to pay, not for one box. Rows of the same supply category
      // become options of a single box: an ad row, a single gem row and a multiple gem row give
      // one box with three options.
      ShopModel::SupplyItemInfo::PurchaseInfo option(supply->idx, supply->hasAdTime, supply->adTime,
                                                     supply->costType, supply->isMultiple, supply->costCount,
                                                     supply->purchaseCount);
      // An ad has no balance to show, so only the other cost types get one.
      if (supply->costType != ShopCostType::Ad && _currency != nullptr)
        option.SetCurrencyValue(
            ShopModel::Amount(*_currency, Data::Shop::CostTypeToCurrencyType(supply->costType)));
      auto& list = _itemInfos[ShopCategoryType::Supply];
      for (auto& existing : list) {
        auto* box = dynamic_cast<ShopModel::SupplyItemInfo*>(existing.get());
        if (box != nullptr && box->type == supply->supplyCategory) {
          box->AddPurchaseInfo(option);
          return;
        }
      }
      // The first row of a category supplies the box's own data; later rows only add their option.
      auto box = std::make_shared<ShopModel::SupplyItemInfo>(*supply);
      box->AddPurchaseInfo(option);
      list.push_back(std::move(box));
      return;
    }
    default:
      return;
  }
  if (model) _itemInfos[row.category].push_back(std::move(model));
}

// Sets how much gold the timed offers give, from what the stage yields for that many hours of
// patrol: REWARD_GOLD_6H asks for 6 hours. Other reward types keep their count. As the yield comes
// from the stage, ShowData asks again when the shop is reopened.
void ShopPopup::UpdateGoldRewardCounts() {
  if (_stage == nullptr) return;
  auto it = _itemInfos.find(ShopCategoryType::Gold);
  if (it == _itemInfos.end()) return;
  for (auto& model : it->second) {
    auto* gold = dynamic_cast<ShopModel::GoldItemInfo*>(model.get());
    if (gold == nullptr) continue;
    int32_t hours = 0;
    if (gold->rewardType == RewardType::REWARD_GOLD_2H) hours = 2;
    if (gold->rewardType == RewardType::REWARD_GOLD_6H) hours = 6;
    if (gold->rewardType == RewardType::REWARD_GOLD_24H) hours = 24;
    if (hours > 0) gold->SetRewardCount(static_cast<int32_t>(_stage->GetGoldByPatrol(hours)));
  }
}

// The pointer leads into _itemInfos and is null if the category has no list yet. ShowData treats
// null like an empty list.
const ShopModel::ShopItemInfos* ShopPopup::GetItemInfos(ShopCategoryType category) const {
  auto it = _itemInfos.find(category);
  return it != _itemInfos.end() ? &it->second : nullptr;
}

std::shared_ptr<ShopModel::ShopItemInfo> ShopPopup::GetItemInfo(ShopCategoryType category,
                                                                int32_t idx) const {
  const auto* list = GetItemInfos(category);
  if (list == nullptr) return nullptr;
  for (const auto& model : *list)
    if (model->idx == idx) return model;
  return nullptr;
}

// Opens the shop, in full in the lobby and reduced elsewhere. The optional data is a pair of the
// category to scroll to and the scene; with anything else in it the shop opens as in the lobby,
// without scrolling.
void ShopPopup::ShowData(const std::any& data, Callback callback) {
  UIPanel::ShowData(data, std::move(callback));
  ShopCategoryType category = ShopCategoryType::None;
  Scene scene = Scene::Lobby;
  if (const auto* pair = std::any_cast<std::pair<ShopCategoryType, Scene>>(&data)) {
    category = pair->first;
    scene = pair->second;
  }
  const bool lobby = scene == Scene::Lobby;
  // Gives the lambda below something lasting to refer to when a category has no list.
  static const ShopModel::ShopItemInfos NONE;
  auto list = [this](ShopCategoryType c) -> const ShopModel::ShopItemInfos& {
    const auto* found = GetItemInfos(c);
    return found != nullptr ? *found : NONE;
  };
  // Only an empty group is filled, so reopening the shop keeps the rows it has.
  auto fill = [&](ShopGroup* group, ShopCategoryType c) {
    if (group != nullptr && group->IsEmpty()) group->Set(list(c));
  };
  fill(_package.Get(), ShopCategoryType::Package);
  fill(_chapterPackage.Get(), ShopCategoryType::ChapterPackage);
  if (lobby) {
    fill(_supply.Get(), ShopCategoryType::Supply);
    fill(_daily.Get(), ShopCategoryType::Daily);
  }
  fill(_gems.Get(), ShopCategoryType::Gem);
  // On the first lobby visit the gold amounts are already set from building the models, so only
  // UpdateInfo follows. On later visits they are worked out again first, so that UpdateInfo draws
  // the new figures.
  if (auto* gold = _gold.Get(); gold != nullptr && gold->IsEmpty() && lobby) {
    gold->Set(list(ShopCategoryType::Gold));
    UpdateInfo();
  } else {
    UpdateGoldRewardCounts();
    if (lobby) UpdateInfo();
  }
  if (category != ShopCategoryType::None) UpdateScroll(category);
  if (auto* group = _supply.Get()) group->GetGameObject().SetActive(lobby);
  if (auto* group = _gold.Get()) group->GetGameObject().SetActive(lobby);
  // Left unfilled outside the lobby, so not shown there as an empty header either.
  if (auto* group = _daily.Get(); group != nullptr && !lobby) group->GetGameObject().SetActive(false);
  // The lobby leaves its shop by the menu bar; elsewhere (over the revival offer) this is the way back.
  if (auto* close = _close.Get()) close->GetGameObject().SetActive(!lobby);
  if (auto* band = _band.Get()) band->SetActive(!lobby);
  // Only the lobby has a menu bar below; elsewhere the shop reaches the bottom, over the battle's strip.
  if (auto* rect = GetGameObject().GetComponent<Gui::RectTransform>()) {
    // The lobby offset is remembered before the first change. If it was 120, the shop goes to 0
    // outside the lobby and back to 120 on return, instead of keeping the 0.
    if (!_lobbyBottom) _lobbyBottom = rect->OffsetMin().y;
    rect->SetOffsetMin({rect->OffsetMin().x, lobby ? *_lobbyBottom : 0.0f});
  }
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::All);
}

// Brings the supply, gold and daily models up to date with the shop data and the balances, then
// has their groups redraw. The models come first because the groups draw from them.
void ShopPopup::UpdateInfo() {
  if (_shop == nullptr || _currency == nullptr) return;
  if (const auto* rows = _shop->GetItemInfos(ShopCategoryType::Supply)) {
    for (const auto& row : *rows) {
      const auto* supply = dynamic_cast<const Data::Shop::SupplyItemInfo*>(row.get());
      if (supply == nullptr) continue;
      // Boxes are matched by supply category, because one box stands for several rows. Each row
      // refreshes the options of its own cost type.
      for (auto& model : _itemInfos[ShopCategoryType::Supply])
        if (auto* box = dynamic_cast<ShopModel::SupplyItemInfo*>(model.get());
            box != nullptr && box->type == supply->supplyCategory)
          box->UpdatePurchaseInfo(supply->costType, *_currency);
    }
  }
  for (auto& model : _itemInfos[ShopCategoryType::Gold]) {
    const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(model.get());
    // Gold without a purchase cycle is passed over here; its model keeps the values it has.
    if (gold == nullptr || gold->cycleType == ShopCycleType::None) continue;
    if (const auto* row = _shop->GetItemInfo(ShopCategoryType::Gold, model->idx))
      model->UpdateInfo(*row, *_currency, *_shop);
  }
  // The reward is looked up again together with the price, so the model follows its data row if
  // the offer there has changed. A row or model that is missing, or of another type, is skipped.
  for (auto& model : _itemInfos[ShopCategoryType::Daily]) {
    const auto* row = dynamic_cast<const Data::Shop::DailyItemInfo*>(
        _shop->GetItemInfo(ShopCategoryType::Daily, model->idx));
    auto* daily = dynamic_cast<ShopModel::DailyItemInfo*>(model.get());
    if (row == nullptr || daily == nullptr || _item == nullptr) continue;
    daily->UpdateInfo(*row, *_currency, *_shop);
    daily->UpdateRewardInfo(*row, ShopModel::LookUpDailyReward(*row, *_currency, *_item));
  }
  if (auto* group = _gold.Get()) group->UpdateInfo();
  if (auto* group = _supply.Get()) group->UpdateInfo();
  if (auto* group = _daily.Get(); group != nullptr && group->GetGameObject().ActiveSelf())
    group->UpdateInfo();
}

// Moves the list until the top of the category's group meets the top of the viewport. It does
// nothing if the group, the scroll view or their rects are missing.
void ShopPopup::UpdateScroll(ShopCategoryType category) {
  ShopGroup* group = GroupOf(*this, category);
  auto* scroll = _scrollRect.Get();
  if (group == nullptr || scroll == nullptr) return;
  // Has to run before the rects are read, since the groups may just have been filled and the
  // measures below need their current layout.
  Gui::UiSystem::Refresh();
  auto* viewport = scroll->Viewport();
  auto* target = group->GetGameObject().GetComponent<Gui::RectTransform>();
  // The height is divided by below, so an empty viewport ends here. The test on scale guards the
  // second division in the same way.
  if (viewport == nullptr || target == nullptr || viewport->Size().y <= 0) return;
  // Screen pixels (y up) to canvas units; the content moves by what lies between the two tops.
  const float scale = viewport->ScreenRect().height / viewport->Size().y;
  if (scale <= 0) return;
  const Engine::Rect at = target->ScreenRect();
  const Engine::Rect view = viewport->ScreenRect();
  // With y up, y + height is the top edge. If the viewport's top is at 1800 pixels, the group's at
  // 1200 and the scale is 2, then up is 600 / 2 = 300 units, which is added to the present
  // distance.
  const float up = (view.y + view.height - (at.y + at.height)) / scale;
  // Stops any scrolling still under way, which would otherwise carry the list on from the new
  // position.
  scroll->StopMovement();
  scroll->SetScrollDistance({0, scroll->ScrollDistance().y + up});
}

// The common last step for everything except supply boxes. It checks no balance; callers that need
// one checked do so first. The callback is called only with true, and not at all when the purchase
// is refused or the screen is gone.
void ShopPopup::Buy(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  if (_purchaseHandler == nullptr || _purchasing) return;
  // Not cleared in the answer below but by the busy report subscribed in Initialize, which also
  // comes for a refused purchase.
  _purchasing = true;
  Engine::Ref<ShopPopup> self(this);
  _purchaseHandler->Purchase(category, idx, [self, category, idx, callback = std::move(callback)] {
    auto* screen = self.Get();
    if (screen == nullptr) return;
    // Model and row are looked up again by category and idx when the answer arrives, rather than
    // kept from the click. The model is updated before the callback, so a caller that redraws sees
    // the new counts.
    auto model = screen->GetItemInfo(category, idx);
    const auto* row = screen->_shop != nullptr ? screen->_shop->GetItemInfo(category, idx) : nullptr;
    if (model && row != nullptr && screen->_currency != nullptr)
      model->UpdateInfo(*row, *screen->_currency, *screen->_shop);
    if (callback) callback(true);
  });
}

// Decides whether a click buys at once or needs a confirmation first. When a popup is shown
// nothing has been bought yet; the callback travels with the popup.
void ShopPopup::OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  auto model = GetItemInfo(category, idx);
  if (_purchaseHandler == nullptr || !model || _purchasing) return;
  // Real money is accepted for three categories only. A cash offer in another category ends here
  // without a purchase or a message.
  if (model->costType == ShopCostType::Cash) {
    if (category == ShopCategoryType::Gem || category == ShopCategoryType::Package ||
        category == ShopCategoryType::ChapterPackage)
      Buy(category, idx, std::move(callback));
    return;
  }
  // Daily offers that cost a currency are confirmed first, equipment in its own popup with item
  // details. Those paid by an ad go straight to Buy.
  if (category == ShopCategoryType::Daily && model->costType != ShopCostType::Ad) {
    const auto* daily = dynamic_cast<const ShopModel::DailyItemInfo*>(model.get());
    if (daily != nullptr && daily->IsItem()) return ShowDailyItemBuyPopup(idx, std::move(callback));
    return ShowBuyPopup(model, std::move(callback));
  }
  if (category == ShopCategoryType::Gold) {
    const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(model.get());
    // Gold bought within the cycle's allowance needs no confirmation. With a cycleCount of 1, the
    // first purchase (0 >= 1 fails) goes through directly and the next one opens the popup.
    if (gold != nullptr && gold->purchaseCount >= gold->cycleCount)
      return ShowBuyPopup(model, std::move(callback));
  }
  Buy(category, idx, std::move(callback));
}

// Makes a popup on first use and hands out the same one afterwards. A failed load leaves the slot
// empty, so the next call tries again; callers have to expect null. The template is defined in
// this source file, so it can only be used from here.
template <typename T>
T* ShopPopup::LoadPopup(Engine::Ref<T>& slot, const char* path, int32_t canvas) {
  if (auto* loaded = slot.Get()) return loaded;
  T* popup = Manager::Instance()->LoadUI<T>(path, canvas);
  if (popup == nullptr) {
    Engine::Log::Error(LOG, "the template '{}' cannot be made", path);
    return nullptr;
  }
  // A new popup is hidden until its caller has set it up and calls Show.
  popup->Hide();
  slot = popup;
  return popup;
}

void ShopPopup::ShowBuyPopup(const std::shared_ptr<ShopModel::ShopItemInfo>& model, ShopCallback callback) {
  auto* popup = LoadPopup(_shopBuyPopup, BUY_POPUP_PATH_NAME, 2);
  if (popup == nullptr) return;
  popup->SetManager(this);
  popup->Show(model, std::move(callback));
}

// Gathers the details of a daily equipment offer and shows them for confirmation. If the row, its
// reward, the item type or the equipment cannot be found, no popup opens and the callback is not
// called.
void ShopPopup::ShowDailyItemBuyPopup(int32_t idx, ShopCallback callback) {
  const auto* row = dynamic_cast<const Data::Shop::DailyItemInfo*>(
      _shop != nullptr ? _shop->GetItemInfo(ShopCategoryType::Daily, idx) : nullptr);
  if (row == nullptr || !row->rewardInfo || _item == nullptr) return;
  const ItemType type = Data::Item::GetRewardTypeToItemType(row->rewardInfo->rewardType);
  if (type == ItemType::None) return;
  const auto* equipment =
      ShopModel::DailyEquipment(*_item, row->rewardInfo->rewardType, row->rewardInfo->rewardIdx);
  if (equipment == nullptr) return;
  // One ItemInfo is reused and overwritten for each offer, so whoever keeps the pointer sees the
  // latest offer shown.
  if (!_itemInfo) _itemInfo = std::make_shared<ShopModel::ItemInfo>();
  _itemInfo->Set(*row, *equipment, *_item, Data::Item::GetItemTypeIcon(type),
                 Data::Item::GetGradeCountSlot(equipment->grade), Data::Item::GetGradeCount(equipment->grade),
                 1, Data::Item::GetGradeName(equipment->grade));
  auto* popup = LoadPopup(_dailyItemBuyPopup, DAILY_ITEM_BUY_POPUP_PATH, 2);
  if (popup == nullptr) return;
  popup->SetManager(this);
  popup->Show(_itemInfo, std::move(callback));
}

void ShopPopup::ShowTooManyItemsMessage() {
  auto* popup = LoadPopup(_messagePopup, ButtonActionPopup::ERROR_POPUP_PATH_NAME, 1);
  if (popup == nullptr) return;
  popup->Show(Localization::Get("info_007"), Localization::Get("system_011"), Localization::Get("info_008"),
              "", nullptr);
}

// Does more than answer: on a shortfall it also reports the missing amount to the manager. With 30
// owned and a price of 100 it reports 70 and returns false. Without currency data the balance
// counts as zero.
bool ShopPopup::Affordable(ShopCostType costType, int32_t price) {
  const CurrencyType currency = Data::Shop::CostTypeToCurrencyType(costType);
  const BigInteger amount = _currency != nullptr ? ShopModel::Amount(*_currency, currency) : BigInteger::Zero;
  const BigInteger cost(static_cast<int64_t>(price));
  if (amount >= cost) return true;
  if (_manager != nullptr) _manager->NotEnoughCurrency(currency, cost - amount);
  return false;
}

// Buys a daily or gold offer after checking the balance. Other kinds of model keep a price of 0,
// which a balance of zero passes. A purchase already under way is caught in Buy.
void ShopPopup::OnClick(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  auto model = GetItemInfo(category, idx);
  if (_purchaseHandler == nullptr || !model) return;
  int32_t price = 0;
  if (const auto* daily = dynamic_cast<const ShopModel::DailyItemInfo*>(model.get()))
    price = daily->costCount;
  if (const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(model.get())) price = gold->priceCount;
  if (Affordable(model->costType, price)) Buy(category, idx, std::move(callback));
}

void ShopPopup::OnClickItemPurchaseButton(ShopCategoryType category, int32_t idx, ShopCallback callback) {
  auto model = GetItemInfo(category, idx);
  const auto* daily = dynamic_cast<const ShopModel::DailyItemInfo*>(model.get());
  if (_purchaseHandler == nullptr || daily == nullptr) return;
  // Money is checked before room for the item, so a player who lacks both hears about the currency
  // only.
  if (!Affordable(daily->costType, daily->costCount)) return;
  if (_item != nullptr && _item->IsTooManyOwnedItem()) return ShowTooManyItemsMessage();
  Buy(category, idx, std::move(callback));
}

void ShopPopup::CompletePurchase(ShopCategoryType category, int32_t idx,
                                 const std::vector<Data::Reward>& rewards) {
  if (_purchaseHandler != nullptr) _purchaseHandler->CompletePurchase(category, idx, rewards);
}

// Finds a box by its category, because a box gathers several rows and so has no single idx to
// search by. The model still belongs to _itemInfos.
ShopModel::SupplyItemInfo* ShopPopup::GetSupplyItemInfo(ShopSupplyCategoryType category) const {
  const auto* list = GetItemInfos(ShopCategoryType::Supply);
  if (list == nullptr) return nullptr;
  for (const auto& model : *list)
    if (auto* box = dynamic_cast<ShopModel::SupplyItemInfo*>(model.get());
        box != nullptr && box->type == category)
      return box;
  return nullptr;
}

// Buys from a supply box, where cost type and isMultiple pick the option. Here the balance and the
// room for items are both checked before the handler is called.
void ShopPopup::OnPurchase(ShopSupplyCategoryType category, ShopCostType costType, bool isMultiple,
                           ShopCallback callback) {
  auto* box = GetSupplyItemInfo(category);
  auto* option = box != nullptr ? box->GetPurchaseInfo(costType, isMultiple) : nullptr;
  if (_purchaseHandler == nullptr || option == nullptr || _purchasing) return;
  if (costType != ShopCostType::Ad) {
    const CurrencyType currency = Data::Shop::CostTypeToCurrencyType(costType);
    const BigInteger amount =
        _currency != nullptr ? ShopModel::Amount(*_currency, currency) : BigInteger::Zero;
    const BigInteger price(static_cast<int64_t>(option->costCount));
    if (amount < price) {
      // A lack of keys only brings a message, while a lack of gems is reported with the missing
      // amount. For other cost types the purchase just ends.
      if (costType == ShopCostType::Key || costType == ShopCostType::GoldKey ||
          costType == ShopCostType::SKey)
        MessagePopup::ShowMessage(Localization::Get("shop_msg_001"));
      else if (costType == ShopCostType::Gem && _manager != nullptr)
        _manager->NotEnoughCurrency(CurrencyType::Gem, price - amount);
      return;
    }
  }
  if (_item != nullptr && _item->IsTooManyOwnedItem()) return ShowTooManyItemsMessage();
  // Set only after the checks have passed. Set earlier, a refused attempt would block later
  // purchases, since no request would follow to end it.
  _purchasing = true;
  Engine::Ref<ShopPopup> self(this);
  // The idx belongs to the option, not the box, and it is copied because the answer looks up both
  // box and option afresh.
  const int32_t idx = option->idx;
  _purchaseHandler->PurchaseSupplyItem(
      idx, [self, category, costType, isMultiple, idx,
            callback = std::move(callback)](const std::vector<Data::Reward>&) {
        auto* screen = self.Get();
        if (screen == nullptr || screen->_shop == nullptr || screen->_currency == nullptr) return;
        auto* box = screen->GetSupplyItemInfo(category);
        auto* option = box != nullptr ? box->GetPurchaseInfo(costType, isMultiple) : nullptr;
        const auto* row = dynamic_cast<const Data::Shop::SupplyItemInfo*>(
            screen->_shop->GetItemInfo(ShopCategoryType::Supply, idx));
        if (option == nullptr || row == nullptr) return;
        // The remaining confirm counts belong to the box as a whole, whichever option was bought,
        // while the purchase count belongs to the chosen option alone.
        box->UpdateInfo(*row, *screen->_currency, *screen->_shop);
        box->SetRemainCofirmFirstCount(row->remainConfirmCount01);
        box->SetRemainCofirmSecondCount(row->remainConfirmCount02);
        box->SetRemainCofirmThirdCount(row->remainConfirmCount03);
        // Only an ad purchase moves the box's purchase time; paying with currency leaves it as it
        // was.
        if (costType == ShopCostType::Ad) box->SetPurchaseTime(row->purchaseTime);
        option->SetPurchaseCount(row->purchaseCount);
        if (callback) callback(true);
      });
}

// Lists the chances of a box's Normal gacha group. If the box has no such group the popup still
// opens, with an empty list.
void ShopPopup::OnHelp(ShopSupplyCategoryType category) {
  if (_shop == nullptr || _item == nullptr) return;
  auto* popup = LoadPopup(_probabilityPopup, PROBABILITY_POPUP_PATH, 1);
  const auto* row = _shop->GetSupplyItemInfo(category);
  if (popup == nullptr || row == nullptr) return;
  const auto* normal = row->GetGachaInfo(ShopSupplyGachaType::Normal);
  const auto* entries = normal != nullptr ? _shop->GetGachaRewardProbabilityInfos(normal->group) : nullptr;
  std::vector<ShopModel::ProbabilityItemInfo> lines;
  if (entries != nullptr) {
    for (const auto& entry : *entries) {
      const auto* equipment =
          _item->GetItemInfo(Data::Item::GetRewardTypeToItemType(entry.rewardType), entry.rewardIdx);
      // Entries without an equipment row are left out, so the chances shown need not add up to the
      // whole.
      if (equipment == nullptr) continue;
      std::string name = Localization::Get(equipment->name);
      if (equipment->isSpecial) name.insert(0, "<color=#fff600>S</color>  ");
      lines.push_back({std::move(name), ShopModel::FormatProbability(entry.rarity),
                       Data::Item::GetColor(equipment->grade)});
    }
  }
  ShopModel::ProbabilityInfo info;
  info.Set(Localization::Get(row->name), std::move(lines));
  popup->Show(info, nullptr);
}

void ShopPopup::OnShowItemInfos(ShopSupplyCategoryType /*category*/, int32_t rewardGroup) {
  if (_shop == nullptr || _item == nullptr || _currency == nullptr) return;
  auto* popup = LoadPopup(_sClassEquipmentInfoPopup, S_CLASS_EQUIPMENT_INFO_POPUP_PATH_NAME, 1);
  if (popup == nullptr) return;
  // The contents are rebuilt only for another reward group or when nothing is stored yet;
  // otherwise the last ones are shown again.
  if (rewardGroup != _currentInfoRewardGroup || _itemDatas.empty()) {
    // A missing group or equipment row keeps what was stored, and the next opening tries again.
    if (!BuildSpecialGradeContents(*_shop, *_item, *_currency, rewardGroup, _itemDatas)) return;
    // Noted only after a successful build. Set before it, a failed build would make the next
    // opening show the old group's contents as the new one's.
    _currentInfoRewardGroup = rewardGroup;
  }
  // The popup gets a pointer to the member, not a copy, so the data lives only as long as this
  // screen and changes with the next rebuild.
  popup->Show(static_cast<const SClassEquipmentInfoPopup::ItemDatas*>(&_itemDatas), nullptr);
}

void ShopPopup::FinishCoolTime() {
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::All);
}

}  // namespace Ostrelvane::UI
