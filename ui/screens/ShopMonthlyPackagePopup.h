#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "data/Shop.h"
#include "network/client/ShopManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/PurchaseGuard.h"

namespace Ostrelvane::UI {

class IMonthlyPackageItemUIManager {
 public:
  virtual ~IMonthlyPackageItemUIManager() = default;
  virtual void OnPurchase(ShopCategoryType category, int32_t idx, std::function<void()> callback) = 0;
  virtual void OnReceiveReward(ShopCategoryType category, int32_t idx, std::function<void()> callback) = 0;
};

class ShopMonthlyPackagePopup;

namespace MonthlyPackage {

// One package: its look, how it is paid and, once bought, when and how many of its daily
// rewards have been taken.
struct PackageItemInfo {
  struct RewardInfo {
    std::string name;  // text id
    std::string icon, slot;
    float count = 0;
    RewardType rewardType = RewardType::NONE;
  };
  PackageItemInfo(const Data::Shop::PackageItemInfo& info, std::string price, std::string discountPrice);
  void UpdateInfo(const Data::Shop::ItemInfo& info);

  int32_t idx = 0;
  std::string name, icon, slotType;
  ShopCostType costType = ShopCostType::None;
  ShopCycleType cycleType = ShopCycleType::None;
  std::string price, discountPrice;
  std::vector<RewardInfo> rewards;
  Data::DateTime purchaseTime = Data::NEVER;
  int32_t purchaseCount = 0;  // daily rewards taken since the purchase
};

// What a row shows at `now`.
struct RowState {
  bool active = false;
  int32_t waiting = 0;  // daily rewards to take, today's included
  bool claimable = false;
  int32_t daysLeft = 0;
};
[[nodiscard]] RowState RowStateOf(const PackageItemInfo& data, Data::DateTime now);

// A picture row of the package's gems.
struct RewardRow {
  std::string icon, slot, name, count;
};

}  // namespace MonthlyPackage

class ShopMonthlyPackaageRewardItem : public Engine::Component,
                                      public IListElementPresenter<MonthlyPackage::RewardRow> {
 public:
  void Set(const MonthlyPackage::RewardRow& data) override;

  Engine::Ref<AtlasImage> _rewardIcon;
  Engine::Ref<AtlasImage> _rewardSlot;
  Engine::Ref<Gui::Text> _rewardName;
  Engine::Ref<Gui::Text> _rewardCount;
};

class ShopMonthlyPackageDescItem : public Engine::Component, public IListElementPresenter<std::string> {
 public:
  void Set(const std::string& data) override;

  Engine::Ref<Gui::Text> _desc;
};

// One package's row: its gems as pictures and its other benefits as lines, then either the
// purchase button or, while the package runs, the claim button with the rewards waiting and the
// days left.
class ShopMonthlyPackageItem : public Engine::Component {
 public:
  static constexpr const char* ACTIVE_BUTTON_PATH_NAME = "button_yellow";
  static constexpr const char* INACTIVE_BUTTON_PATH_NAME = "button_gray";

  void Awake() override;
  void SetManager(IMonthlyPackageItemUIManager* manager) { _manager = manager; }
  void Set(const MonthlyPackage::PackageItemInfo* data);
  void UpdateInfo();
  void OnChageButton(bool activate);
  void OnPurchase();
  void OnReceiveReward();

  Engine::Ref<ListPresenter> _descPresenter;
  Engine::Ref<ListPresenter> _rewardPresenter;
  Engine::Ref<Gui::Button> _purchaseButton;
  Engine::Ref<Gui::Button> _claimButton;
  Engine::Ref<AtlasImage> _claimButtonImage;
  Engine::Ref<Gui::Text> _titleText;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<Gui::Text> _claimButtonText;
  Engine::Ref<Gui::Text> _activateText;
  Engine::Ref<Gui::Text> _remainText;

 private:
  const MonthlyPackage::PackageItemInfo* _data = nullptr;
  IMonthlyPackageItemUIManager* _manager = nullptr;
};

// The monthly packages: one row each (all but the plain monthly card, which the patrol sells),
// bought through the purchase handler and claimed a day at a time. Every showing redraws the
// rows, so a day or an end that passed while the popup was closed shows.
class ShopMonthlyPackagePopup : public UIPanel, public IMonthlyPackageItemUIManager {
 public:
  static constexpr const char* PATH_NAME = "ShopMonthlyPackagePopup";
  static constexpr int32_t CANVAS = 1;

  using UIPanel::Show;
  void Initialize(const Data::Shop* shop, IPurchaseHandler* purchaseHandler, IShopManager* shopManager);
  void Show() override;
  void Set(const std::vector<MonthlyPackage::PackageItemInfo>& itemInfos);
  [[nodiscard]] MonthlyPackage::PackageItemInfo* GetPackageItemInfo(int32_t idx);
  void OnPurchase(ShopCategoryType category, int32_t idx, std::function<void()> callback) override;
  void OnReceiveReward(ShopCategoryType category, int32_t idx, std::function<void()> callback) override;
  [[nodiscard]] bool Requesting() const noexcept { return _requesting || _guard.Running(); }

  Engine::Ref<Engine::GameObject> _itemRoot;

 private:
  std::vector<MonthlyPackage::PackageItemInfo> _itemInfos;
  std::vector<Engine::Ref<ShopMonthlyPackageItem>> _rows;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IShopManager* _shopManager = nullptr;
  const Data::Shop* _shop = nullptr;
  PurchaseGuard _guard;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
