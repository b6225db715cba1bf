#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/Buttons.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::Data {
class Currency;
}

namespace Ostrelvane::UI {

// What the player holds besides equipment: every visible currency with an amount, by its sort
// value, under three tabs (the consumables tab lists nothing yet and shows its empty message).
class InventoryPopup : public UIPanel {
 public:
  enum class ButtonType : int32_t { Consumables = 0, Items = 1, All = 2 };
  // A currency row with the currency's place in the list.
  struct CurrencyInfo : ItemPopupData::CurrencyRowInfo {
    int32_t sort = 0;
  };

  void Initialize(const Data::Currency* currency) noexcept { _currency = currency; }
  using UIPanel::Show;
  void Show() override;
  void OnClick(bool isOn, int32_t index);
  void UpdateCurrencyInfos(ButtonType type);

  [[nodiscard]] const std::vector<CurrencyInfo>& currencyInfos() const noexcept { return _currencyInfos; }
  [[nodiscard]] ButtonType currentType() const noexcept { return _currentType; }

  Engine::Ref<ListPresenter> _currencyItems;
  Engine::Ref<ButtonGroup> _buttonGroup;
  Engine::Ref<Toggle> _consumables;
  Engine::Ref<Toggle> _items;
  Engine::Ref<Toggle> _all;
  Engine::Ref<Engine::GameObject> _notItemsMessage;
  Engine::Ref<Engine::GameObject> _notConsumableItemsMessage;

 private:
  const Data::Currency* _currency = nullptr;
  std::vector<CurrencyInfo> _currencyInfos;
  ButtonType _currentType = ButtonType::All;
};

class InventoryItem : public Engine::Component, public IListElementPresenter<InventoryPopup::CurrencyInfo> {
 public:
  void Awake() override;
  void Set(const InventoryPopup::CurrencyInfo& data) override;
  void UpdateInfo();

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Gui::Button> _button;

 private:
  InventoryPopup::CurrencyInfo _data{{CurrencyType::None, {}, {}, {}, {}, {}}, 0};
  bool _hasData = false;
};

}  // namespace Ostrelvane::UI
