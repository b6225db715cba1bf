#pragma once
#include <any>
#include <cstdint>
#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/ShopEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"
#include "ui/screens/ItemInfoPopup.h"
#include "ui/screens/ItemLevelUpPopup.h"
#include "ui/screens/ShopGroups.h"
#include "ui/screens/ShopModels.h"

namespace Ostrelvane::UI {

class IShopBuyPopupUIManager {
 public:
  virtual ~IShopBuyPopupUIManager() = default;
  virtual void OnClick(ShopCategoryType category, int32_t idx, ShopCallback callback) = 0;
};

// The confirmation before a gold purchase past the cycle's free ones and before a daily offer of
// a currency reward.
class ShopBuyPopup final : public ManagedUIPanel<IShopBuyPopupUIManager> {
 public:
  static constexpr const char* GEM_ICON_NAME = "icon_jewel";
  static constexpr const char* GOLD_ICON_NAME = "icon_gold";

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _reward;
  Engine::Ref<Gui::Text> _price;
  Engine::Ref<Gui::Button> _purchaseButton;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _currencyIcon;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void OnClick();

  ShopCategoryType _category = ShopCategoryType::None;
  int32_t _idx = 0;
  Callback _purchaseCallback;
};

class IDailyItemBuyPopupUIManager {
 public:
  virtual ~IDailyItemBuyPopupUIManager() = default;
  virtual void OnClickItemPurchaseButton(ShopCategoryType category, int32_t idx, ShopCallback callback) = 0;
};

// The confirmation before a daily equipment purchase: the piece at level 1 of its maximum, its
// stat, its options and the price; no button once it was bought today.
class DailyItemBuyPopup final : public ItemInfoPopup {
 public:
  void Awake() override;
  void UpdateInfo() override;
  void SetItemOptions() override;
  void SetManager(IDailyItemBuyPopupUIManager* manager) noexcept { _manager = manager; }
  [[nodiscard]] const ShopModel::ItemInfo* data() const noexcept { return _data.get(); }

  Engine::Ref<Engine::GameObject> _completePurchaseText;
  Engine::Ref<Gui::Button> _purchaseButton;
  Engine::Ref<Gui::Text> _price;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void OnClick();

  std::shared_ptr<ShopModel::ItemInfo> _data;
  IDailyItemBuyPopupUIManager* _manager = nullptr;
  Callback _purchaseCallback;
};

// One line of the odds list.
class ShopProbabilityItem final : public Engine::Component,
                                  public IListElementPresenter<ShopModel::ProbabilityItemInfo> {
 public:
  void Set(const ShopModel::ProbabilityItemInfo& data) override;

  Engine::Ref<Gui::Text> _name;
  Engine::Ref<Gui::Text> _probability;
};

// What a supply box's normal draw can give, with each item's chance.
class ShopProbabilityPopup final : public UIPanel {
 public:
  Engine::Ref<Gui::Text> _name;
  Engine::Ref<ListPresenter> _probabilities;
  Engine::Ref<Gui::ScrollRect> _scrollRect;

 protected:
  void ShowData(const std::any& data, Callback callback) override;
};

// The equipment a special-grade draw can give, one piece per type, switched by six type toggles.
// Every showing copies the owner's entries and starts on the weapon.
class SClassEquipmentInfoPopup final : public ItemInfoPopup {
 public:
  using ItemDatas = std::map<ItemType, ItemPopupData::ItemDetailInfo>;

  void SetItemOptions() override;
  [[nodiscard]] const ItemPopupData::ItemDetailInfo* data() const noexcept { return _data; }

  Engine::Ref<Gui::Toggle> _weaponToggle;
  Engine::Ref<Gui::Toggle> _armorToggle;
  Engine::Ref<Gui::Toggle> _amuletToggle;
  Engine::Ref<Gui::Toggle> _beltToggle;
  Engine::Ref<Gui::Toggle> _glovesToggle;
  Engine::Ref<Gui::Toggle> _bootsToggle;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

  using ItemInfoPopup::UpdateInfo;

 private:
  void UpdateInfo(const ItemPopupData::ItemDetailInfo& data);
  void UpdateButtons();

  ItemDatas _itemDatas;
  const ItemPopupData::ItemDetailInfo* _data = nullptr;
  bool _buttonsBound = false;
};

// The special-grade contents of a draw group, one piece per type at level 1 (the first listed
// stands for its type). False, with `out` as it was, when the group or a piece's equipment row is
// missing or no weapon is among them (every showing starts on the weapon).
[[nodiscard]] bool BuildSpecialGradeContents(const Data::Shop& shop, const Data::Item& item,
                                             const Data::Currency& currency, int32_t group,
                                             SClassEquipmentInfoPopup::ItemDatas& out);

}  // namespace Ostrelvane::UI
