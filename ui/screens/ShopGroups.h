#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ResourceManager.h"
#include "core/Advertisement.h"
#include "data/Reward.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tables/ShopEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/NotifyManager.h"
#include "ui/screens/ShopModels.h"

namespace Ostrelvane::UI {

using ShopCallback = std::function<void(bool)>;

// The shop screen as its groups see it.
class IShopGroupUIManager {
 public:
  virtual ~IShopGroupUIManager() = default;
  // The screen calls back with true after a successful purchase, never otherwise.
  virtual void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) = 0;
  virtual void CompletePurchase(ShopCategoryType category, int32_t idx,
                                const std::vector<Data::Reward>& rewards) = 0;
};

// A group as its rows see it.
class IShopItemUIManager {
 public:
  virtual ~IShopItemUIManager() = default;
  virtual void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) = 0;
};

class ShopItem;

// One category of the shop screen: a row per model under its row container.
class ShopGroup : public Engine::Component {
 public:
  virtual void Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager);
  virtual void Set(const ShopModel::ShopItemInfos& itemInfos);
  virtual void UpdateInfo();
  void SetManager(IShopGroupUIManager* manager) { _manager = manager; }
  // Lets go of the badge registry before its owner goes.
  void ReleaseNotify();
  [[nodiscard]] bool IsEmpty() const;
  [[nodiscard]] ShopItem* GetItem(int32_t idx) const;
  [[nodiscard]] ShopItem* GetItemByIndex(int32_t index) const;
  [[nodiscard]] int32_t GetItemIndex(const ShopItem* item) const;
  [[nodiscard]] size_t ItemCount() const noexcept { return _items.size(); }

  void OnEnable() override;
  void OnDisable() override;

  Engine::Ref<Gui::RectTransform> _itemRoot;
  Engine::Ref<Gui::Text> _remainTime;

 protected:
  // The row of the model's template under the container, named "{slotType}_{n}"; null when the
  // template cannot be made or lacks a T.
  template <typename T>
  T* MakeRow(const ShopModel::ShopItemInfo& model, int32_t n);
  // A row per model, in order, each handed to attach(row, model) before it joins the list; a
  // model whose row cannot be made is skipped and not counted in the names.
  template <typename T, typename F>
  void BuildRows(const ShopModel::ShopItemInfos& itemInfos, F&& attach);
  // Registers the listeners again, so that new badges count while the group is enabled.
  void Reregister();
  void Listen(INotifyListener* listener);

  IAdvertisementManager* _advertisementManager = nullptr;
  INotifyManager* _notifyManager = nullptr;
  std::vector<INotifyListener*> _notifyListeners;
  std::vector<Engine::Ref<ShopItem>> _items;
  std::optional<ShopModel::ShopItemInfos> _itemInfos;
  IShopGroupUIManager* _manager = nullptr;
};

// One row. While its ad is on the way the row ignores taps (the screen ignores purchases while
// one is outstanding).
class ShopItem : public Engine::Component {
 public:
  virtual void Set(std::shared_ptr<ShopModel::ShopItemInfo> data);
  virtual void UpdateInfo() {}
  void Awake() override;
  virtual void OnPurchase();
  void SetManager(IShopItemUIManager* manager) { _manager = manager; }
  [[nodiscard]] const ShopModel::ShopItemInfo* data() const noexcept { return _data.get(); }
  [[nodiscard]] bool WaitingForAd() const noexcept { return _waitingAd; }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Button> _purchase;

 protected:
  // Asks the group to buy; the row redraws after a success.
  void Buy();
  // Shows the ad, then buys on a true answer; the row waits for the ad's answer meanwhile.
  void ShowAdThenBuy(IAdvertisementManager& ads, AdEventType type, bool toastOnFailure);
  [[nodiscard]] ShopCallback Done();

  std::shared_ptr<ShopModel::ShopItemInfo> _data;
  IShopItemUIManager* _manager = nullptr;
  bool _waitingAd = false;
};

class ShopGemGroup final : public ShopGroup, public IShopItemUIManager {
 public:
  void Set(const ShopModel::ShopItemInfos& itemInfos) override;
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;
};

class ShopGemItem final : public ShopItem {
 public:
  void Set(std::shared_ptr<ShopModel::ShopItemInfo> data) override;
  void UpdateInfo() override;

  Engine::Ref<Gui::Text> _price;
  Engine::Ref<Gui::Text> _reward;
  Engine::Ref<Engine::GameObject> _bonus;
  Engine::Ref<Gui::Text> _bonusText;
  Engine::Ref<Engine::GameObject> _adIcon;
};

class ShopGoldGroup final : public ShopGroup, public IShopItemUIManager {
 public:
  void Initialize(IAdvertisementManager* advertisementManager, INotifyManager* notifyManager) override;
  void Set(const ShopModel::ShopItemInfos& itemInfos) override;
  void UpdateInfo() override;
  void OnPurchase(ShopCategoryType category, int32_t idx, ShopCallback callback) override;
};

class ShopGoldItem final : public ShopItem {
 public:
  void Initialize(IAdvertisementManager* advertisementManager) {
    _advertisementManager = advertisementManager;
  }
  void Set(std::shared_ptr<ShopModel::ShopItemInfo> data) override;
  void UpdateInfo() override;
  void OnPurchase() override;

  Engine::Ref<Gui::Text> _reward;
  Engine::Ref<Engine::GameObject> _price;
  Engine::Ref<Gui::Text> _priceText;
  Engine::Ref<Engine::GameObject> _free;
  Engine::Ref<Engine::GameObject> _adIcon;

 private:
  IAdvertisementManager* _advertisementManager = nullptr;
};

// Lit while free purchases remain in a cycled gold row's cycle.
class NotifyShopGoldItem final : public NotifyHandler {
 public:
  void Set(int32_t idx);
  void Notify(NotifyType type) override;

 private:
  int32_t _idx = 0;
  bool _watched = false;
};

// Whether the player owns the ad skip.
[[nodiscard]] bool AdSkipOwned();
// The shop data row of (category, idx) from the network manager, or null.
[[nodiscard]] Data::Shop::ItemInfo* ShopRow(ShopCategoryType category, int32_t idx);

template <typename T>
T* ShopGroup::MakeRow(const ShopModel::ShopItemInfo& model, int32_t n) {
  auto* root = _itemRoot.Get();
  Engine::GameObject* go = Engine::Templates::Instantiate(
      model.slotType, root != nullptr ? &root->GetGameObject().GetTransform() : nullptr);
  if (go == nullptr) return nullptr;
  T* row = go->GetComponent<T>();
  if (row == nullptr) {
    Core::ResourceManager::Destroy(go, 0);
    return nullptr;
  }
  go->SetName(model.slotType + "_" + std::to_string(n));
  return row;
}

template <typename T, typename F>
void ShopGroup::BuildRows(const ShopModel::ShopItemInfos& itemInfos, F&& attach) {
  int32_t n = 0;
  for (const auto& model : itemInfos) {
    T* row = MakeRow<T>(*model, n);
    if (row == nullptr) continue;
    attach(*row, model);
    _items.emplace_back(row);
    ++n;
  }
}

}  // namespace Ostrelvane::UI
