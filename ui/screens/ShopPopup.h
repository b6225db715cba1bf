#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/BigInteger.h"
#include "core/Advertisement.h"
#include "network/client/ShopManager.h"
#include "platform/ui/ScrollRect.h"
#include "tables/CurrencyType.h"
#include "tables/ShopEnums.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"
#include "ui/screens/ShopDaily.h"
#include "ui/screens/ShopGroups.h"
#include "ui/screens/ShopModels.h"
#include "ui/screens/ShopPopups.h"
#include "ui/screens/ShopSupply.h"

namespace Ostrelvane::Data {
class ContentUnlock;
}

namespace Ostrelvane::UI {

// What the shop screen asks of its owner (the lobby, or the battle's revival popup).
class IShopPopupUIManager {
 public:
  virtual ~IShopPopupUIManager() = default;
  virtual void NotEnoughCurrency(CurrencyType type, const BigInteger& needValue) = 0;
  virtual void OnCloseSupplyResultPopup() = 0;
};

// The shop: one scrolling page of the groups its template places. It turns the shop data
// object's rows into models once, fills the groups, routes every purchase (the gold cycle, the
// confirmations, the currency and inventory tests) to the purchase handler and refreshes the
// models after purchases and day resets. While a purchase it sent is unanswered it sends no
// other, whatever is tapped.
class ShopPopup final : public ManagedUIPanel<IShopPopupUIManager>,
                        public IShopDailyGroupUIManager,
                        public IShopSupplyGroupUIManager,
                        public IShopBuyPopupUIManager,
                        public IDailyItemBuyPopupUIManager {
 public:
  static constexpr const char* PATH_NAME = "ShopPopup";
  static constexpr int32_t CANVAS = 0;
  static constexpr const char* PROBABILITY_POPUP_PATH = "ShopProbabilityPopup";
  static constexpr const char* DAILY_ITEM_BUY_POPUP_PATH = "DailyItemBuyPopup";
  static constexpr const char* BUY_POPUP_PATH_NAME = "ShopBuyPopup";
  static constexpr const char* S_CLASS_EQUIPMENT_INFO_POPUP_PATH_NAME = "SpecialGachaInfoPopup";

  using ManagedUIPanel::Show;
  void Initialize(Data::Shop* shop, Data::Stage* stage, Data::Currency* currency, Data::Item* item,
                  Data::ContentUnlock* contentUnlock, IPurchaseHandler* purchaseHandler,
                  IAdvertisementManager* advertisementManager, INotifyManager* notifyManager);
  void OnDestroy() override;
  // Lets go of the owner's badge registry and purchase handler before the owner goes.
  void Release();
  void UpdateInfo();
  void UpdateScroll(ShopCategoryType category);
  [[nodiscard]] const ShopModel::ShopItemInfos* GetItemInfos(ShopCategoryType category) const;
  [[nodiscard]] std::shared_ptr<ShopModel::ShopItemInfo> GetItemInfo(ShopCategoryType category,
                                                                     int32_t idx) const;
  [[nodiscard]] bool Purchasing() const noexcept { return _purchasing; }

  // IShopGroupUIManager and the daily group's.
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;
  void CompletePurchase(ShopCategoryType category, int32_t idx,
                        const std::vector<Data::Reward>& rewards) override;
  void FinishCoolTime() override;
  // The supply boxes'.
  void OnHelp(ShopSupplyCategoryType category) override;
  void OnPurchase(ShopSupplyCategoryType category, ShopCostType costType, bool isMultiple,
                  ShopCallback callback) override;
  void OnShowItemInfos(ShopSupplyCategoryType category, int32_t rewardGroup) override;
  [[nodiscard]] ShopModel::SupplyItemInfo* GetSupplyItemInfo(ShopSupplyCategoryType category) const;
  // The confirmations.
  void OnClick(ShopCategoryType category, int32_t idx, ShopCallback callback) override;
  void OnClickItemPurchaseButton(ShopCategoryType category, int32_t idx, ShopCallback callback) override;

  Engine::Ref<ShopGroup> _package;
  Engine::Ref<ShopGroup> _daily;
  Engine::Ref<ShopGroup> _chapterPackage;
  Engine::Ref<ShopGroup> _specialSupply;
  Engine::Ref<ShopGroup> _supply;
  Engine::Ref<ShopGroup> _gems;
  Engine::Ref<ShopGroup> _gold;
  Engine::Ref<Gui::ScrollRect> _scrollRect;
  Engine::Ref<Engine::GameObject> _band;  // outside the lobby: covers what lies under the bars

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void AddItemInfo(const Data::Shop::ItemInfo& row);
  void UpdateGoldRewardCounts();
  void ShowBuyPopup(const std::shared_ptr<ShopModel::ShopItemInfo>& model, ShopCallback callback);
  void ShowDailyItemBuyPopup(int32_t idx, ShopCallback callback);
  void ShowTooManyItemsMessage();
  // Sends the purchase unless one is outstanding; `done` refreshes the model, then calls back.
  void Buy(ShopCategoryType category, int32_t idx, ShopCallback callback);
  // The currency and price of a confirmed offer; the shortfall goes to the manager.
  [[nodiscard]] bool Affordable(ShopCostType costType, int32_t price);
  template <typename T>
  T* LoadPopup(Engine::Ref<T>& slot, const char* path, int32_t canvas);

  IPurchaseHandler* _purchaseHandler = nullptr;
  IAdvertisementManager* _advertisementManager = nullptr;
  INotifyManager* _notifyManager = nullptr;
  Data::Shop* _shop = nullptr;
  Data::Stage* _stage = nullptr;
  Data::Currency* _currency = nullptr;
  Data::Item* _item = nullptr;
  Data::ContentUnlock* _contentUnlock = nullptr;
  std::map<ShopCategoryType, ShopModel::ShopItemInfos> _itemInfos;
  std::shared_ptr<ShopModel::ItemInfo> _itemInfo;
  SClassEquipmentInfoPopup::ItemDatas _itemDatas;
  int32_t _currentInfoRewardGroup = 0;
  bool _initialized = false;
  bool _purchasing = false;
  std::optional<float> _lobbyBottom;  // the template's lower edge, above the lobby's menu bar
  uint64_t _busyToken = 0;

  Engine::Ref<ShopBuyPopup> _shopBuyPopup;
  Engine::Ref<DailyItemBuyPopup> _dailyItemBuyPopup;
  Engine::Ref<ShopProbabilityPopup> _probabilityPopup;
  Engine::Ref<SClassEquipmentInfoPopup> _sClassEquipmentInfoPopup;
  Engine::Ref<ButtonActionPopup> _messagePopup;
};

}  // namespace Ostrelvane::UI
