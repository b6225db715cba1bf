#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/screens/ShopGroups.h"

namespace Ostrelvane::UI {

// The shop screen as the supply group sees it: the screen draws (and calls back with true after
// a draw it wrote back into the box), and opens the odds and the special-grade contents.
class IShopSupplyGroupUIManager : public virtual IShopGroupUIManager {
 public:
  using IShopGroupUIManager::OnPurchase;
  virtual void OnHelp(ShopSupplyCategoryType category) = 0;
  virtual void OnPurchase(ShopSupplyCategoryType category, ShopCostType costType, bool isMultiple,
                          ShopCallback callback) = 0;
  virtual void OnShowItemInfos(ShopSupplyCategoryType category, int32_t rewardGroup) = 0;
};

class IShopSupplyItemUIManager : public IShopItemUIManager {
 public:
  using IShopItemUIManager::OnPurchase;
  virtual void OnHelp(ShopSupplyCategoryType category) = 0;
  virtual void OnPurchase(ShopSupplyCategoryType category, ShopCostType costType, bool isMultiple,
                          ShopCallback callback) = 0;
  virtual void OnShowItemInfos(ShopSupplyCategoryType category, int32_t rewardGroup) = 0;
};

class ShopSupplyGroup final : public ShopGroup, public IShopSupplyItemUIManager {
 public:
  void Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) override;
  void Set(const ShopModel::ShopItemInfos& itemInfos) override;
  void UpdateInfo() override;
  void SetManager(IShopSupplyGroupUIManager* manager) {
    ShopGroup::SetManager(manager);
    _supplyManager = manager;
  }
  void OnHelp(ShopSupplyCategoryType category) override;
  void OnPurchase(ShopSupplyCategoryType category, ShopCostType costType, bool isMultiple,
                  ShopCallback callback) override;
  void OnShowItemInfos(ShopSupplyCategoryType category, int32_t rewardGroup) override;
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;

 private:
  IShopSupplyGroupUIManager* _supplyManager = nullptr;
};

// One supply box: its ad, key and gem draws. Each button buys its own option and hides while
// the box lacks it; a key button shows once the keys reach its price, or always when the box
// sells no gem draw (a tap then says the keys are short).
class ShopSupplyItem final : public ShopItem {
 public:
  void Awake() override;
  void Initialize(IAdvertisementManager* advertisementManager) {
    _advertisementManager = advertisementManager;
  }
  void Set(std::shared_ptr<ShopModel::ShopItemInfo> data) override;
  void UpdateInfo() override;
  void SetSupplyManager(IShopSupplyItemUIManager* manager) {
    SetManager(manager);
    _supplyManager = manager;
  }
  [[nodiscard]] std::vector<INotifyListener*> GetListeners();

  Engine::Ref<Gui::Button> _adButton;
  Engine::Ref<Gui::Button> _buyOnceKeyButton;
  Engine::Ref<Gui::Button> _buyMultipleKeyButton;
  Engine::Ref<Gui::Button> _buyOnceGemButton;
  Engine::Ref<Gui::Button> _buyMultipleGemButton;
  Engine::Ref<Gui::Button> _itemInfoButton;
  Engine::Ref<Gui::Button> _help;
  Engine::Ref<Gui::Text> _buyKeyText;
  Engine::Ref<Gui::Text> _buyGemText;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<Gui::Text> _subDesc;
  Engine::Ref<Gui::Text> _remainTime;

 private:
  void OnShowAd();
  void OnBuy(ShopCostType costType, bool multiple);
  void OnBuyKey(bool multiple);
  void StartCountdown(Data::DateTime start, const std::string& hourFormat, const std::string& dayFormat,
                      int64_t seconds);
  Engine::Routine Countdown(Data::DateTime end, std::string hourFormat, std::string dayFormat);
  [[nodiscard]] ShopModel::SupplyItemInfo* Box() const;

  IAdvertisementManager* _advertisementManager = nullptr;
  IShopSupplyItemUIManager* _supplyManager = nullptr;
  Engine::RoutineHandle _countdown;
};

// A red dot on a box's ad or key button: the ad is ready, or the keys reach the price.
class NotifyShopSupplyItem final : public NotifyHandler {
 public:
  void Set(int32_t idx);
  void Notify(NotifyType type) override;

 private:
  int32_t _idx = 0;
  bool _watched = false;
};

}  // namespace Ostrelvane::UI
