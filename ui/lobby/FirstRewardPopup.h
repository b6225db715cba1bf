#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Shop.h"
#include "network/client/ShopManager.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/RewardType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/IShortCutHandler.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/ItemTooltip.h"
#include "ui/screens/PurchaseGuard.h"

namespace Ostrelvane::Data {
class Currency;
class Item;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

class IFirstRewardItemUIManager {
 public:
  virtual ~IFirstRewardItemUIManager() = default;
  virtual void ShowTooltip(float x, float y, const std::string& title, const std::string& description,
                           RewardType rewardType, int32_t rewardIdx) = 0;
};

namespace FirstReward {
// One reward line of the offer.
struct RewardInfo {
  std::string name, desc;  // text ids
  std::string icon, slot, gradeIcon, itemTypeIcon;
  RewardType rewardType = RewardType::NONE;
  int32_t rewardIdx = 0;  // an equipment row's idx, 0 or less for the rest
  float rewardCount = 0;
  bool isItem = false;  // an equipment row was found for it
};
}  // namespace FirstReward

class FirstRewardItem : public ManagedUIObject<IFirstRewardItemUIManager>,
                        public IListElementPresenter<FirstReward::RewardInfo> {
 public:
  void Awake() override;
  void Set(const FirstReward::RewardInfo& data) override;
  void OnClick();

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _itemIcon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _itemTypeIcon;
  Engine::Ref<AtlasImage> _gradeIcon;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Gui::Button> _button;

 private:
  std::optional<FirstReward::RewardInfo> _data;
};

// The one-time first-purchase offer: its rewards, each explained on touch (a text bubble for a
// currency, the item tooltip for equipment), and the buy button once the offer is unlocked, else a
// way to the shop's packages. One purchase at a time; a bought offer hides the popup.
class FirstRewardPopup : public UIPanel, public IFirstRewardItemUIManager {
 public:
  using ItemInfo = ItemTooltipInfo;
  static constexpr const char* PATH_NAME = "FirstRewardPopup";
  static constexpr int32_t CANVAS = 1;
  static constexpr const char* ITEM_TOOLTIP_PATH = ItemTooltip::PATH_NAME;

  using UIPanel::Show;
  void Awake() override;
  void Initialize(const Data::Item* item, const Data::Currency* currency, IPurchaseHandler* purchaseHandler,
                  IShortCutHandler* shortCutHandler);
  void ShowTooltip(float x, float y, const std::string& title, const std::string& description,
                   RewardType rewardType, int32_t rewardIdx) override;
  void OnClickPurchaseButton();
  void OnClickShortCutButton();
  [[nodiscard]] ItemTooltip* Tooltip() const { return _itemTooltip.Get(); }
  [[nodiscard]] bool Purchasing() const noexcept { return _guard.Running(); }

  Engine::Ref<ListPresenter> _rewards;
  Engine::Ref<Gui::Button> _purchaseButton;
  Engine::Ref<Gui::Button> _shortCutButton;
  Engine::Ref<Gui::Text> _priceText;

 protected:
  // Takes the offer's shop row (const Data::Shop::ItemInfo*); anything else shows nothing.
  void ShowData(const std::any& data, Callback callback) override;

 private:
  const Data::Item* _item = nullptr;
  const Data::Currency* _currency = nullptr;
  const Data::Shop::ItemInfo* _data = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IShortCutHandler* _shortCutHandler = nullptr;
  std::optional<std::vector<FirstReward::RewardInfo>> _rewardInfos;
  std::unique_ptr<ItemInfo> _itemInfo;
  Engine::Ref<ItemTooltip> _itemTooltip;
  PurchaseGuard _guard;
};

}  // namespace Ostrelvane::UI
