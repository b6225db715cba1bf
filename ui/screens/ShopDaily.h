#pragma once
#include <cstdint>

#include "platform/engine/Routine.h"
#include "ui/screens/ShopGroups.h"

namespace Ostrelvane::UI {

class IShopDailyGroupUIManager : public virtual IShopGroupUIManager {
 public:
  virtual void FinishCoolTime() = 0;
};

class IShopDailyItemUIManager : public IShopItemUIManager {
 public:
  virtual void FinishCoolTime() = 0;
};

// The daily shop: the day's offers and the time left until the daily reset.
class ShopDailyGroup final : public ShopGroup, public IShopDailyItemUIManager {
 public:
  void Awake() override;
  void Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) override;
  void Set(const ShopModel::ShopItemInfos& itemInfos) override;
  void UpdateInfo() override;
  void FinishCoolTime() override;
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;
  void SetManager(IShopDailyGroupUIManager* manager) {
    ShopGroup::SetManager(manager);
    _dailyManager = manager;
  }

 private:
  Engine::Routine UpdateRemainTime();

  IShopDailyGroupUIManager* _dailyManager = nullptr;
  Engine::RoutineHandle _remain;
};

// One daily offer: free, after an ad (300 s apart), or paid in gems or gold.
class ShopDailyItem final : public ShopItem {
 public:
  void Awake() override;
  void OnDisable() override;
  void Initialize(IAdvertisementManager* advertisementManager) {
    _advertisementManager = advertisementManager;
  }
  void Set(std::shared_ptr<ShopModel::ShopItemInfo> data) override;
  void UpdateInfo() override;
  void OnPurchase() override;
  void SetDailyManager(IShopDailyItemUIManager* manager) {
    SetManager(manager);
    _dailyManager = manager;
  }

  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Engine::GameObject> _saleTag;
  Engine::Ref<Gui::Text> _saleValue;
  Engine::Ref<Engine::GameObject> _free;
  Engine::Ref<Engine::GameObject> _adIcon;
  Engine::Ref<Gui::Text> _freeText;
  Engine::Ref<Engine::GameObject> _price;
  Engine::Ref<AtlasImage> _priceIcon;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<AtlasImage> _itemIcon;
  Engine::Ref<AtlasImage> _itemGradeIcon;
  Engine::Ref<AtlasImage> _itemTypeIcon;
  Engine::Ref<Engine::GameObject> _purchased;
  Engine::Ref<Gui::Text> _adCoolTime;
  Engine::Ref<Gui::Button> _button;

 private:
  void OnClick();
  Engine::Routine UpdateAdCoolTime(Data::DateTime purchaseTime);

  IAdvertisementManager* _advertisementManager = nullptr;
  IShopDailyItemUIManager* _dailyManager = nullptr;
  Engine::RoutineHandle _coolTime;
};

// Lit while an ad offer has purchases left and the 300 s since the last one have passed.
class NotifyShopDailyItem final : public NotifyHandler {
 public:
  void Set(int32_t idx);
  void Notify(NotifyType type) override;

 private:
  int32_t _idx = 0;
};

// Seconds of game time since `time` (whole seconds).
[[nodiscard]] int64_t SecondsSince(Data::DateTime time);

}  // namespace Ostrelvane::UI
