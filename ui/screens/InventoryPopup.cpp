/*
 * Lists the player's currencies under three tabs. Opening the popup or switching tabs leads to
 * UpdateCurrencyInfos, which rebuilds the rows from the currency data, sorts them and hands them
 * to the list presenter. Each row view keeps a copy of its record for its count text and its
 * tooltip.
 */
#include "ui/screens/InventoryPopup.h"

#include <algorithm>

#include "core/Localization.h"
#include "data/Currency.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetActive;
using ItemViews::SetSprite;
using ItemViews::SetText;

void InventoryPopup::Show() {
  _currentType = ButtonType::All;
  // The popup can be shown many times, but the tabs are registered only while the group is empty,
  // so their callbacks are not added twice.
  if (auto* group = _buttonGroup.Get(); group != nullptr && group->IsEmpty()) {
    auto onClick = [this](bool isOn, int32_t index) { OnClick(isOn, index); };
    group->SetButton(_consumables.Get(), 0, Localization::Get("info_034"), onClick, nullptr, true);
    group->SetButton(_items.Get(), 1, Localization::Get("info_035"), onClick, nullptr, true);
    group->SetButton(_all.Get(), 2, Localization::Get("info_036"), onClick, nullptr, true);
  }
  if (auto* group = _buttonGroup.Get()) group->SetOn(static_cast<int32_t>(_currentType), true);
  UpdateCurrencyInfos(_currentType);
  UIPanel::Show();
}

void InventoryPopup::OnClick(bool isOn, int32_t index) {
  // The tab being switched off reports too and is ignored, as is a tap on the current tab.
  if (!isOn || index == static_cast<int32_t>(_currentType)) return;
  _currentType = static_cast<ButtonType>(index);
  UpdateCurrencyInfos(_currentType);
}

void InventoryPopup::UpdateCurrencyInfos(ButtonType type) {
  _currencyInfos.clear();
  if (_currency != nullptr && type != ButtonType::Consumables) {
    for (const auto& [kind, info] : _currency->currencyInfos()) {
      // SKey is left out even when it is visible and has an amount.
      if (!info.visible || info.value == BigInteger::Zero || kind == CurrencyType::SKey) continue;
      _currencyInfos.push_back({{kind, info.icon, info.slot, info.name, info.desc, info.value}, info.sort});
    }
    // A stable sort keeps currencies with equal sort values in the order they were read.
    std::stable_sort(_currencyInfos.begin(), _currencyInfos.end(),
                     [](const CurrencyInfo& a, const CurrencyInfo& b) { return a.sort < b.sort; });
  }
  if (auto* list = _currencyItems.Get()) list->Set<InventoryItem>(_currencyInfos);
  const bool empty = _currencyInfos.empty();
  // At most one message shows, and none while there are rows.
  SetActive(_notItemsMessage, empty && type != ButtonType::Consumables);
  SetActive(_notConsumableItemsMessage, empty && type == ButtonType::Consumables);
}

void InventoryItem::Awake() {
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([this] {
      if (_hasData) ItemViews::ShowTooltipAt(_slot, _data.name, _data.desc);
    });
}

void InventoryItem::Set(const InventoryPopup::CurrencyInfo& data) {
  _data = data;
  _hasData = true;
  SetSprite(_icon, data.icon);
  SetSprite(_slot, data.slot);
  UpdateInfo();
}

void InventoryItem::UpdateInfo() {
  if (_hasData) SetText(_count, "x " + _data.amount.ToDisplay(false));
}

}  // namespace Ostrelvane::UI
