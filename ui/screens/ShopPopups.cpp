/*
 * Fills and runs the shop's secondary popups: two purchase confirmations, the odds list and the
 * special-grade equipment viewer. Each ShowData unpacks one exact type from the std::any, returns
 * before the base call when it is missing, fills the widgets and then hands over to
 * UIPanel::ShowData. The confirmations keep the callback they were shown with; a click passes it
 * to the manager with the offer's category and index, then hides the popup.
 * BuildSpecialGradeContents prepares the map that SClassEquipmentInfoPopup copies, and that popup
 * then points into its own copy.
 */
#include "ui/screens/ShopPopups.h"

#include <string>
#include <utility>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "data/Shop.h"
#include "platform/ui/ScrollRect.h"

namespace Ostrelvane::UI {

namespace {

// "#rrggbb"; white when the text is not one.
Engine::Color HtmlColor(const std::string& text) {
  // Only the length and the '#' are tested here; a bad digit is caught in the loop. "#ff8000"
  // gives the channels 255, 128 and 0, so the result is about (1, 0.5, 0) with alpha 1.
  if (text.size() != 7 || text[0] != '#') return {1, 1, 1, 1};
  unsigned value = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return {1, 1, 1, 1};
    }
    // Each digit moves the earlier ones up by four bits; six digits fill 24 bits, so red ends at
    // bit 16, green at bit 8 and blue at bit 0.
    value = value * 16 + digit;
  }
  return {static_cast<float>((value >> 16) & 0xff) / 255.0f, static_cast<float>((value >> 8) & 0xff) / 255.0f,
          static_cast<float>(value & 0xff) / 255.0f, 1};
}

}  // namespace

void ShopBuyPopup::Awake() {
  UIPanel::Awake();
  if (auto* button = _purchaseButton.Get()) button->OnClick().Subscribe([this] { OnClick(); });
}

void ShopBuyPopup::ShowData(const std::any& data, Callback callback) {
  // any_cast matches the exact type: a shared_ptr to DailyItemInfo or GoldItemInfo must be
  // converted to shared_ptr<ShopItemInfo> before it goes into the std::any, or the popup does not
  // open.
  const auto* held = std::any_cast<std::shared_ptr<ShopModel::ShopItemInfo>>(&data);
  const ShopModel::ShopItemInfo* model = held != nullptr ? held->get() : nullptr;
  if (model == nullptr) return;
  _category = model->category;
  _idx = model->idx;
  std::string icon;
  std::string currency;
  int32_t price = 0;
  int32_t reward = 0;
  // The dynamic type picks the source of the figures. A gold offer uses the two fixed icon names,
  // a daily offer brings its own, and a model of neither kind leaves both counts at "x0".
  if (const auto* daily = dynamic_cast<const ShopModel::DailyItemInfo*>(model)) {
    icon = daily->icon;
    currency = daily->currencyIcon;
    price = daily->costCount;
    reward = daily->rewardCount;
  } else if (const auto* gold = dynamic_cast<const ShopModel::GoldItemInfo*>(model)) {
    icon = GOLD_ICON_NAME;
    currency = GEM_ICON_NAME;
    price = gold->priceCount;
    reward = gold->rewardCount;
  }
  if (auto* image = _icon.Get()) image->SetSprite(icon);
  if (auto* image = _currencyIcon.Get()) image->SetSprite(currency);
  if (auto* title = _title.Get()) title->SetText(Localization::Get(model->name));
  if (auto* text = _reward.Get()) text->SetText("x" + std::to_string(reward));
  if (auto* text = _price.Get()) text->SetText("x" + std::to_string(price));
  // Copied before the move below, because OnClick needs the callback after the base has taken the
  // parameter.
  _purchaseCallback = callback;
  UIPanel::ShowData(data, std::move(callback));
}

void ShopBuyPopup::OnClick() {
  // The callback travels on with the request and is not called here, so a click alone reports
  // nothing back. Hide follows even when no manager is set.
  if (_manager != nullptr) _manager->OnClick(_category, _idx, _purchaseCallback);
  Hide();
}

void DailyItemBuyPopup::Awake() {
  UIPanel::Awake();
  if (auto* button = _purchaseButton.Get()) button->OnClick().Subscribe([this] { OnClick(); });
}

void DailyItemBuyPopup::ShowData(const std::any& data, Callback callback) {
  const auto* held = std::any_cast<std::shared_ptr<ShopModel::ItemInfo>>(&data);
  // A payload of another type clears the earlier piece too. SetItemOptions, UpdateInfo and OnClick
  // all test _data, so none of them acts on an offer from a previous showing.
  _data = held != nullptr ? *held : nullptr;
  if (!_data) return;
  // Set draws the options and the level from _data, so it is stored first.
  Set(_data->icon, _data->slot, _data->itemTypeIcon, _data->gradeIcon, _data->gradeCountSlot,
      _data->gradeCount, _data->abilityType, _data->name, _data->desc, _data->grade);
  _purchaseCallback = callback;
  UIPanel::ShowData(data, std::move(callback));
}

void DailyItemBuyPopup::SetItemOptions() {
  if (!_data) return;
  // Emptied first, or the options of the piece shown before would stay in front of the new ones.
  _optionInfos.clear();
  for (const auto& option : _data->options) _optionInfos.emplace_back(option.icon, option.desc);
  ItemInfoPopup::SetItemOptions();
}

void DailyItemBuyPopup::UpdateInfo() {
  if (!_data) return;
  SetLevel(_data->level, _data->maxLevel);
  SetStat(_data->abilityValue);
  if (auto* price = _price.Get()) price->SetText("x" + std::to_string(_data->shopItemInfo.priceCount));
  // The text and the button exclude each other: a purchase count of 0 shows the button, 1 or more
  // shows the text in its place.
  const bool bought = _data->shopItemInfo.purchaseCount > 0;
  if (auto* done = _completePurchaseText.Get()) done->SetActive(bought);
  if (auto* button = _purchaseButton.Get()) button->GetGameObject().SetActive(!bought);
}

void DailyItemBuyPopup::OnClick() {
  if (_manager != nullptr && _data)
    _manager->OnClickItemPurchaseButton(_data->shopItemInfo.category, _data->shopItemInfo.idx,
                                        _purchaseCallback);
  Hide();
}

void ShopProbabilityItem::Set(const ShopModel::ProbabilityItemInfo& data) {
  if (auto* name = _name.Get()) {
    name->SetText(data.name);
    name->SetColor(HtmlColor(data.color));
  }
  if (auto* probability = _probability.Get()) probability->SetText(data.probability);
}

void ShopProbabilityPopup::ShowData(const std::any& data, Callback callback) {
  const auto* info = std::any_cast<ShopModel::ProbabilityInfo>(&data);
  if (info == nullptr) return;
  if (auto* name = _name.Get()) name->SetText(info->name);
  if (auto* list = _probabilities.Get()) list->Set<ShopProbabilityItem>(info->itemInfos);
  // Reset on every showing, so a reopened list does not keep the distance scrolled last time.
  if (auto* scroll = _scrollRect.Get()) scroll->SetScrollDistance({0, 0});
  UIPanel::ShowData(data, std::move(callback));
}

void SClassEquipmentInfoPopup::ShowData(const std::any& data, Callback callback) {
  // The std::any must hold a pointer to const; a plain ItemDatas* is another type to any_cast and
  // is ignored.
  const auto* held = std::any_cast<const ItemDatas*>(&data);
  if (held == nullptr || *held == nullptr) return;
  // When handed its own map, the popup skips the copy and keeps the piece on display.
  if (*held != &_itemDatas) {
    // _data points into _itemDatas, and the assignment below replaces those entries, so the
    // pointer is dropped first.
    _data = nullptr;
    _itemDatas = **held;
    // The weapon first, whatever the toggles show from an earlier showing.
    if (auto it = _itemDatas.find(ItemType::Weapon); it != _itemDatas.end()) UpdateInfo(it->second);
    UpdateButtons();
  }
  UIPanel::ShowData(data, std::move(callback));
}

// Keeps only the address of `data`, so it has to be an entry of _itemDatas, as both callers pass.
// Map entries stay in place until the next assignment.
void SClassEquipmentInfoPopup::UpdateInfo(const ItemPopupData::ItemDetailInfo& data) {
  // Set draws the options from _data, so it is stored first.
  _data = &data;
  const auto& item = data.item;
  Set(item.icon, item.slot, item.itemTypeIcon, item.gradeIcon, item.gradeCountSlot, item.gradeCount,
      data.abilityType, data.name, data.desc, data.grade);
  SetLevel(item.level, data.maxLevel);
  SetStat(data.abilityValue);
}

void SClassEquipmentInfoPopup::UpdateButtons() {
  // Subscribing again on a later showing would run the handlers twice per change, hence the flag.
  // An empty map leaves it unset, so binding waits for a showing that has pieces.
  if (_itemDatas.empty() || _buttonsBound) return;
  _buttonsBound = true;
  const std::pair<Engine::Ref<Gui::Toggle>*, ItemType> toggles[] = {
      {&_weaponToggle, ItemType::Weapon}, {&_armorToggle, ItemType::Armor},
      {&_amuletToggle, ItemType::Amulet}, {&_beltToggle, ItemType::Belt},
      {&_glovesToggle, ItemType::Glove},  {&_bootsToggle, ItemType::Boots}};
  for (const auto& entry : toggles) {
    const ItemType type = entry.second;
    if (auto* t = entry.first->Get())
      t->OnValueChanged().Subscribe([self = Engine::Ref<SClassEquipmentInfoPopup>(this), type](bool) {
        // The map is searched when the toggle changes, not when it is bound, so one subscription
        // serves the contents of every later showing.
        auto* popup = self.Get();
        if (popup == nullptr) return;
        // A type the group lacks shows nothing new.
        if (auto it = popup->_itemDatas.find(type); it != popup->_itemDatas.end())
          popup->UpdateInfo(it->second);
      });
  }
}

void SClassEquipmentInfoPopup::SetItemOptions() {
  if (_data == nullptr) return;
  _optionInfos.clear();
  for (const auto& option : _data->options) _optionInfos.emplace_back(option.icon, option.desc);
  ItemInfoPopup::SetItemOptions();
}

bool BuildSpecialGradeContents(const Data::Shop& shop, const Data::Item& item, const Data::Currency& currency,
                               int32_t group, SClassEquipmentInfoPopup::ItemDatas& out) {
  const auto* entries = shop.GetGachaRewardProbabilityInfos(group);
  if (entries == nullptr || entries->empty()) return false;
  // Built aside so that an early return leaves `out` untouched.
  SClassEquipmentInfoPopup::ItemDatas built;
  for (const auto& entry : *entries) {
    const ItemType type = Data::Item::GetRewardTypeToItemType(entry.rewardType);
    const auto* equipment = item.GetItemInfo(type, entry.rewardIdx);
    // Tested before the duplicate check, so a missing row fails the whole group even for a type
    // already filled. With weapon A, armor B and weapon C, C is not shown but still needs its row.
    if (equipment == nullptr) return false;
    if (built.contains(type)) continue;
    ItemPopupData::ItemInfo look(equipment->icon, equipment->slot, Data::Item::GetItemTypeIcon(type),
                                 equipment->gradeIcon, static_cast<int32_t>(equipment->grade));
    look.type = type;
    look.idx = equipment->idx;
    look.isSpecial = equipment->isSpecial;
    look.gradeCountSlot = Data::Item::GetGradeCountSlot(equipment->grade);
    look.gradeCount = Data::Item::GetGradeCount(equipment->grade);
    look.level = 1;
    built[type].Set(look, *equipment, nullptr, currency, Data::Item::GetGradeName(equipment->grade));
  }
  if (!built.contains(ItemType::Weapon)) return false;
  out = std::move(built);
  return true;
}

}  // namespace Ostrelvane::UI
