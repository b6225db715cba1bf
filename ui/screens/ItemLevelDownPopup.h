#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "data/Reward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/ItemEnums.h"
#include "tables/RewardType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/Buttons.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::Data {
class Currency;
class Item;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// One row of what taking a piece back returns: the piece itself (an equipment kind) or a currency.
struct RefundItemInfo {
  [[nodiscard]] bool IsItem() const noexcept {
    return type >= RewardType::REWARD_WEAPON && type <= RewardType::REWARD_GLOVE;
  }
  RewardType type = RewardType::NONE;
  std::string itemTypeIcon;
  std::string gradeIcon;
  std::string icon;
  std::string slot;
  std::string gradeCountSlot;
  int32_t gradeCount = 0;
  BigInteger count;
};

class RefundItem : public Engine::Component, public IListElementPresenter<RefundItemInfo> {
 public:
  void Set(const RefundItemInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _itemIcon;
  Engine::Ref<AtlasImage> _itemTypeSlot;
  Engine::Ref<AtlasImage> _itemTypeIcon;
  Engine::Ref<AtlasImage> _gradeCountSlot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Gui::Text> _gradeCount;
};

class IItemLevelDownPopupUIManager {
 public:
  virtual ~IItemLevelDownPopupUIManager() = default;
  virtual void CompleteLevelDown(ItemType type, const std::string& identifier,
                                 const std::vector<Data::Reward>& rewards) = 0;
};

// Takes a piece back: to level 1 (refunding the levels' gold and material) or, for a graded
// step, to its band's first grade (returning the step as band material). Two tabs list what
// comes back; the confirm button sends the request; the popup closes itself on success.
// Show it with Show(ItemPopupData::ItemInfo, callback).
class ItemLevelDownPopup : public ManagedUIPanel<IItemLevelDownPopupUIManager> {
 public:
  enum class ButtonType : int32_t { None = -1, LevelDown = 0, Downgrade = 1 };

  void Initialize(const Data::Item* item, const Data::Currency* currency) noexcept {
    _item = item;
    _currency = currency;
  }
  void Awake() override;
  void OnClick(bool isOn, int32_t index);
  void UpdateInfo(ButtonType type);
  void OnClickLevelDownButton();

  [[nodiscard]] ButtonType currentType() const noexcept { return _currentType; }
  [[nodiscard]] const std::vector<RefundItemInfo>& refundItemInfos() const noexcept {
    return _refundItemInfos;
  }

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<Gui::Text> _unableLevelDownText;
  Engine::Ref<Gui::Text> _levelDownButtonText;
  Engine::Ref<ItemSlot> _itemSlot;
  Engine::Ref<Engine::GameObject> _refundItems;
  Engine::Ref<ListPresenter> _refundItemList;
  Engine::Ref<Gui::Button> _levelDownButton;
  Engine::Ref<ButtonGroup> _buttonGroup;
  Engine::Ref<Toggle> _levelDown;
  Engine::Ref<Toggle> _downgrade;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  ButtonType _currentType = ButtonType::None;
  ItemPopupData::ItemInfo _data;
  bool _hasData = false;
  bool _sending = false;
  const Data::Item* _item = nullptr;
  const Data::Currency* _currency = nullptr;
  std::vector<RefundItemInfo> _refundItemInfos;
};

}  // namespace Ostrelvane::UI
