/*
 * Builds the supply boxes of the shop and carries their button taps to the shop screen. The group
 * makes a row for each model it can and sets itself as the row's manager, so a purchase runs from
 * the row to the group to the screen, with the row's callback travelling along. A row reads its
 * model through Box() whenever it draws or is tapped. The red dots work apart from that: they keep
 * only a shop index and look the entry up again when notified.
 */
#include "ui/screens/ShopSupply.h"

#include <chrono>
#include <utility>

#include "core/Localization.h"
#include "data/Currency.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/MessagePopup.h"

namespace Ostrelvane::UI {

namespace {

// Every special-grade box shows the same contents group.
constexpr int32_t SPECIAL_GRADE_GROUP = 5;
constexpr int64_t EVENT_SECONDS = 7 * 24 * 3600;

// Without a network manager the result is the constant Data::NEVER, so AdReady() and the countdown
// then compare against a fixed value instead of a moving clock.
Data::DateTime Now() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance()->GetCurrentTime()
                                           : Data::NEVER;
}

bool IsKey(ShopCostType type) {
  return type == ShopCostType::Key || type == ShopCostType::GoldKey || type == ShopCostType::SKey;
}

// An ad not drawn yet is ready at once; after that adTime seconds must have passed since
// purchaseTime. The comparison is strict: with an adTime of 60 the ad is ready just after 60000
// ms, not at it.
bool AdReady(const ShopModel::SupplyItemInfo& box, const ShopModel::SupplyItemInfo::PurchaseInfo& ad) {
  return ad.purchaseCount == 0 ||
         Now() > box.purchaseTime + std::chrono::milliseconds(static_cast<int64_t>(ad.adTime * 1000));
}

void ShowButton(Engine::Ref<Gui::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

void ShopSupplyGroup::Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) {
  ShopGroup::Initialize(advertisementManager, notifyManager);
  _notifyListeners.clear();
}

void ShopSupplyGroup::Set(const ShopModel::ShopItemInfos& itemInfos) {
  ShopGroup::Set(itemInfos);
  // Counts the rows made, not the models seen: if the second of three models gets no row, the
  // third is made with 1, not 2.
  int32_t n = 0;
  for (const auto& model : itemInfos) {
    auto* row = MakeRow<ShopSupplyItem>(*model, n);
    if (row == nullptr) continue;
    row->Initialize(_advertisementManager);
    row->Set(model);
    // The row keeps a plain pointer to this group, so the group must stay alive as long as its
    // rows can be tapped.
    row->SetSupplyManager(this);
    // Must follow Set(model): GetListeners() takes the shop indices from the row's box and returns
    // nothing while there is none.
    for (auto* listener : row->GetListeners()) Listen(listener);
    _items.emplace_back(row);
    ++n;
  }
  Reregister();
}

void ShopSupplyGroup::UpdateInfo() {
  ShopGroup::UpdateInfo();
  // The type passed does not matter to the supply dots, whose Notify() ignores it and recomputes
  // its state.
  if (_notifyManager != nullptr) _notifyManager->UpdateNotify(NotifyType::None);
}

void ShopSupplyGroup::OnHelp(ShopSupplyCategoryType category) {
  if (_supplyManager != nullptr) _supplyManager->OnHelp(category);
}

// The callback is moved on to the screen, which becomes the one to call it. With no screen set it
// is destroyed uncalled.
void ShopSupplyGroup::OnPurchase(ShopSupplyCategoryType category, ShopCostType costType, bool isMultiple,
                                 ShopCallback callback) {
  if (_supplyManager != nullptr)
    _supplyManager->OnPurchase(category, costType, isMultiple, std::move(callback));
}

void ShopSupplyGroup::OnShowItemInfos(ShopSupplyCategoryType category, int32_t rewardGroup) {
  if (_supplyManager != nullptr) _supplyManager->OnShowItemInfos(category, rewardGroup);
}

// Supply rows buy through the overload that names the box type and cost, so a purchase by category
// and index does nothing here.
void ShopSupplyGroup::OnPurchase(ShopCategoryType /*category*/, int32_t /*idx*/, ShopCallback /*callback*/) {}

// Null both when no data is set and when the data is of another kind, so callers need one check
// for the two cases. The pointer is borrowed from _data and must not be kept past the next Set().
ShopModel::SupplyItemInfo* ShopSupplyItem::Box() const {
  return dynamic_cast<ShopModel::SupplyItemInfo*>(_data.get());
}

// The handlers capture the row, not its box, and look the box up at the tap. A later Set()
// therefore needs no new subscriptions.
void ShopSupplyItem::Awake() {
  ShopItem::Awake();
  auto bind = [](Engine::Ref<Gui::Button>& button, auto handler) {
    if (auto* b = button.Get()) b->OnClick().Subscribe(std::move(handler));
  };
  bind(_adButton, [this] { OnShowAd(); });
  bind(_buyOnceKeyButton, [this] { OnBuyKey(false); });
  bind(_buyMultipleKeyButton, [this] { OnBuyKey(true); });
  bind(_buyOnceGemButton, [this] { OnBuy(ShopCostType::Gem, false); });
  bind(_buyMultipleGemButton, [this] { OnBuy(ShopCostType::Gem, true); });
  bind(_itemInfoButton, [this] {
    if (auto* box = Box(); box != nullptr && _supplyManager != nullptr)
      _supplyManager->OnShowItemInfos(box->type, SPECIAL_GRADE_GROUP);
  });
  bind(_help, [this] {
    if (auto* box = Box(); box != nullptr && _supplyManager != nullptr) _supplyManager->OnHelp(box->type);
  });
}

void ShopSupplyItem::Set(std::shared_ptr<ShopModel::ShopItemInfo> data) {
  // Goes first because UpdateInfo() reads the model back through _data, and the argument is moved
  // away here.
  ShopItem::Set(std::move(data));
  UpdateInfo();
}

// Redraws the whole row from the current box, so it can run again after the model changes. Without
// a supply box the row is left as it was.
void ShopSupplyItem::UpdateInfo() {
  auto* box = Box();
  if (box == nullptr) return;
  if (auto* desc = _desc.Get()) desc->SetText(Localization::Get(box->desc));
  std::string sub;
  const std::string format = Localization::Get(box->descSub);
  switch (box->type) {
    case ShopSupplyCategoryType::SuppliesElite:
      sub = FormatText(format, box->remainConfirmCount01);
      break;
    case ShopSupplyCategoryType::SpecialSupplies:
      sub = FormatText(format, box->remainConfirmCount01, box->remainConfirmCount02);
      break;
    case ShopSupplyCategoryType::SpecialSuppliesEvent:
      sub = FormatText(format, box->remainConfirmCount02, box->remainConfirmCount03);
      // The event lasts seven days from the first login, 7 * 24 * 3600 = 604800 seconds, so its
      // end differs from player to player.
      if (Network::NetworkManager::Verify())
        StartCountdown(Network::NetworkManager::Instance()->GetFirstLoginTime(), "shop_remain_time_003",
                       "shop_remain_time_004", EVENT_SECONDS);
      break;
    // Other box types keep sub empty, which clears the text the row showed before.
    default:
      break;
  }
  if (auto* text = _subDesc.Get()) text->SetText(sub);

  const bool hasGem = box->GetPurchaseInfo(ShopCostType::Gem) != nullptr;
  // With a price of 10 and a gem draw on sale, 9 keys leave the key button hidden and 10 show it.
  // Without a gem draw it shows even at 0 keys.
  auto keyShown = [&](const ShopModel::SupplyItemInfo::PurchaseInfo* key) {
    return key != nullptr &&
           (key->currencyValue >= BigInteger(static_cast<int64_t>(key->costCount)) || !hasGem);
  };
  const ShopModel::SupplyItemInfo::PurchaseInfo* onceKey = nullptr;
  const ShopModel::SupplyItemInfo::PurchaseInfo* multipleKey = nullptr;
  for (const auto& option : box->purchaseInfos) {
    if (!IsKey(option.costType)) continue;
    // The reference picks which of the two pointers to fill, and the first key option of each kind
    // wins. OnBuyKey() searches in the same order with the same test, so a tap buys the option
    // that was drawn; keep the two in step.
    const ShopModel::SupplyItemInfo::PurchaseInfo*& slot = option.isMultiple ? multipleKey : onceKey;
    if (slot == nullptr) slot = &option;
  }
  const auto* onceGem = box->GetPurchaseInfo(ShopCostType::Gem, false);
  const auto* multipleGem = box->GetPurchaseInfo(ShopCostType::Gem, true);
  // Only the single draw's price is written. Too few gems turn it red but do not hide the button.
  if (auto* text = _buyGemText.Get(); text != nullptr && onceGem != nullptr)
    text->SetText(FormatText(onceGem->currencyValue >= BigInteger(static_cast<int64_t>(onceGem->costCount))
                                 ? "<color=white>x {0}</color>"
                                 : "<color=red>x {0}</color>",
                             onceGem->costCount));
  // One label serves both key buttons: the single draw's price has precedence, and the multiple
  // draw's is used only when there is no single one.
  if (const auto* key = onceKey != nullptr ? onceKey : multipleKey)
    if (auto* text = _buyKeyText.Get())
      text->SetText(FormatText("{0}/{1}", key->currencyValue.ToDisplay(false), key->costCount));
  const bool onceByKey = keyShown(onceKey);
  const bool multipleByKey = keyShown(multipleKey);
  ShowButton(_buyOnceKeyButton, onceByKey);
  ShowButton(_buyMultipleKeyButton, multipleByKey);
  // A gem button gives way to the key button of its own kind. With key prices 1 and 10 and 3 keys
  // held, the row shows the single draw by key and the multiple draw by gems.
  ShowButton(_buyOnceGemButton, onceGem != nullptr && !onceByKey);
  ShowButton(_buyMultipleGemButton, multipleGem != nullptr && !multipleByKey);

  const auto* ad = box->GetPurchaseInfo(ShopCostType::Ad);
  ShowButton(_adButton, ad != nullptr && AdReady(*box, *ad));
  // The row has one countdown and one label, so this replaces an event countdown started above.
  if (ad != nullptr && ad->purchaseCount >= 1)
    StartCountdown(box->purchaseTime, "shop_remain_time_001", "shop_remain_time_002",
                   static_cast<int64_t>(ad->adTime));
}

// Stops the running countdown first, even if no new one follows, so two routines never write the
// same label. An inactive row starts none.
void ShopSupplyItem::StartCountdown(Data::DateTime start, const std::string& hourFormat,
                                    const std::string& dayFormat, int64_t seconds) {
  _countdown.Stop();
  if (!GetGameObject().ActiveInHierarchy()) return;
  _countdown = StartCoroutine(Countdown(start + std::chrono::seconds(seconds), Localization::Get(hourFormat),
                                        Localization::Get(dayFormat)),
                              Engine::RoutineSegment::RealtimeUpdate);
}

// The texts are taken by value because the routine runs on after StartCountdown() has returned;
// references would dangle.
Engine::Routine ShopSupplyItem::Countdown(Data::DateTime end, std::string hourFormat, std::string dayFormat) {
  if (auto* label = _remainTime.Get()) label->GetGameObject().SetActive(true);
  for (;;) {
    // Recomputed from the end time on each pass, so uneven frames add no drift. The cast drops
    // fractions, so the last part of a second counts as 0 and ends the countdown.
    const int64_t left = std::chrono::duration_cast<std::chrono::seconds>(end - Now()).count();
    auto* label = _remainTime.Get();
    if (left < 1) {
      if (label != nullptr) label->GetGameObject().SetActive(false);
      co_return;
    }
    // 5400 seconds give 1 hour and 30 minutes, 90000 give 1 day and 1 hour. Exactly 86400 already
    // uses the day format, with 1 and 0.
    if (label != nullptr)
      label->SetText(left < 86400 ? FormatText(hourFormat, left / 3600, (left % 3600) / 60)
                                  : FormatText(dayFormat, left / 86400, (left % 86400) / 3600));
    co_await Engine::Wait::NextFrame();
  }
}

void ShopSupplyItem::OnShowAd() {
  auto* box = Box();
  const auto* ad = box != nullptr ? box->GetPurchaseInfo(ShopCostType::Ad) : nullptr;
  // _waitingAd makes further taps do nothing while an ad is still open.
  if (_advertisementManager == nullptr || ad == nullptr || _waitingAd) return;
  // Buys directly with no ad shown, so _waitingAd stays unset on this path.
  if (AdSkipOwned()) return OnBuy(ShopCostType::Ad, ad->isMultiple);
  _waitingAd = true;
  // The ad may finish after the row is gone, so the callback holds a checked reference instead of
  // this. The multiple flag is copied for the same reason: ad points into the box's data.
  Engine::Ref<ShopSupplyItem> self(this);
  const bool multiple = ad->isMultiple;
  _advertisementManager->Show(box->type == ShopSupplyCategoryType::SuppliesElite
                                  ? AdEventType::rv_draw_supplies_elite
                                  : AdEventType::rv_draw_supplies,
                              [self, multiple](bool watched) {
                                auto* row = self.Get();
                                if (row == nullptr) return;
                                // Cleared whether or not the ad was watched, so the player can try
                                // again.
                                row->_waitingAd = false;
                                if (watched)
                                  row->OnBuy(ShopCostType::Ad, multiple);
                                else
                                  MessagePopup::ShowMessage(Localization::Get("info_010"));
                              });
}

void ShopSupplyItem::OnBuyKey(bool multiple) {
  auto* box = Box();
  if (box == nullptr) return;
  for (const auto& option : box->purchaseInfos)
    if (IsKey(option.costType) && option.isMultiple == multiple) return OnBuy(option.costType, multiple);
}

// Last check on the way out: an option the box does not sell goes no further. The row changes
// nothing itself and waits for the callback from Done().
void ShopSupplyItem::OnBuy(ShopCostType costType, bool multiple) {
  auto* box = Box();
  if (box == nullptr || _supplyManager == nullptr || box->GetPurchaseInfo(costType, multiple) == nullptr)
    return;
  _supplyManager->OnPurchase(box->type, costType, multiple, Done());
}

// Only the ad button and the single key button can carry a dot. Each badge gets its shop index
// before it is handed out, and a button without the badge component is skipped.
std::vector<INotifyListener*> ShopSupplyItem::GetListeners() {
  std::vector<INotifyListener*> out;
  auto* box = Box();
  if (box == nullptr) return out;
  if (auto* button = _adButton.Get())
    if (auto* badge = button->GetGameObject().GetComponent<NotifyShopSupplyItem>())
      if (const auto* ad = box->GetPurchaseInfo(ShopCostType::Ad)) {
        badge->Set(ad->idx);
        out.push_back(badge);
      }
  if (auto* button = _buyOnceKeyButton.Get())
    if (auto* badge = button->GetGameObject().GetComponent<NotifyShopSupplyItem>())
      if (const auto* key = box->GetPurchaseInfoByKeyType()) {
        badge->Set(key->idx);
        out.push_back(badge);
      }
  return out;
}

// Remembers only whether the index names a supply entry. Notify() fetches the entry afresh, so no
// pointer into the shop data is kept between calls.
void NotifyShopSupplyItem::Set(int32_t idx) {
  _idx = idx;
  _watched =
      dynamic_cast<const Data::Shop::SupplyItemInfo*>(ShopRow(ShopCategoryType::Supply, idx)) != nullptr;
}

void NotifyShopSupplyItem::Notify(NotifyType /*type*/) {
  const auto* row =
      _watched ? dynamic_cast<const Data::Shop::SupplyItemInfo*>(ShopRow(ShopCategoryType::Supply, _idx))
               : nullptr;
  // Gem entries return before Show(), so their dot is left untouched.
  if (row == nullptr || row->costType == ShopCostType::Gem) return;
  bool lit = false;
  if (row->costType == ShopCostType::Ad) {
    // With a costCount of 1, an ad never drawn lights the dot at once; after one draw it lights
    // again only when adTime has passed.
    lit = row->purchaseCount < row->costCount ||
          (row->purchaseCount >= 1 &&
           Now() > row->purchaseTime + std::chrono::milliseconds(static_cast<int64_t>(row->adTime * 1000)));
  } else if (Network::NetworkManager::Verify()) {
    const auto& currency = Network::NetworkManager::Instance()->data().currency();
    lit = ShopModel::Amount(currency, Data::Shop::CostTypeToCurrencyType(row->costType)) >=
          BigInteger(static_cast<int64_t>(row->costCount));
  }
  NotifyHandler::Set(RedDotType::Normal);
  Show(lit);
}

}  // namespace Ostrelvane::UI
