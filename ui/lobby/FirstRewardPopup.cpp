/*
 * Fills the offer popup from a shop row, explains a touched reward and starts the purchase.
 * ShowData turns the row's reward lines into RewardInfo records, hands them to the list and makes
 * the popup the manager of each cell. A touched cell calls back into ShowTooltip with its position
 * and its reward, and the popup picks a text bubble or the equipment tooltip. Initialize has to
 * come before ShowData, because names, descriptions and equipment rows are looked up through the
 * pointers it stores.
 */
#include "ui/lobby/FirstRewardPopup.h"

#include <fmt/format.h>

#include <utility>

#include "data/Currency.h"
#include "data/Item.h"
#include "data/Reward.h"
#include "ui/framework/Manager.h"
#include "ui/framework/Tooltips.h"
#include "ui/screens/ItemViews.h"
#include "ui/screens/ShopModels.h"

namespace Ostrelvane::UI {

void FirstRewardItem::Awake() {
  if (auto* b = _button.Get()) b->OnClick().Subscribe([this] { OnClick(); });
}

// Equipment and other rewards draw their picture in different images, so the sprite goes to one of
// the two and the other is switched off. Both are set on every call, which keeps a cell correct
// when it is given another reward.
void FirstRewardItem::Set(const FirstReward::RewardInfo& data) {
  _data = data;
  ItemViews::SetSprite(data.isItem ? _itemIcon : _icon, data.icon);
  ItemViews::SetSprite(_slot, data.slot);
  ItemViews::SetSprite(_itemTypeIcon, data.itemTypeIcon);
  ItemViews::SetSprite(_gradeIcon, data.gradeIcon);
  ItemViews::SetText(_count, fmt::format("x {}", data.rewardCount));
  ItemViews::SetActive(_icon, !data.isItem);
  ItemViews::SetActive(_itemIcon, data.isItem);
  ItemViews::SetActive(_gradeIcon, data.isItem);
  // A cleared image would draw as a bare square.
  ItemViews::SetActive(_itemTypeIcon, !data.itemTypeIcon.empty());
}

void FirstRewardItem::OnClick() {
  // A cell touched before Set, or before the popup made itself the manager, does nothing.
  if (!_data || _manager == nullptr) return;
  const auto* slot = _slot.Get();
  const Engine::Vector3 p =
      slot != nullptr ? slot->GetGameObject().GetTransform().Position() : Engine::Vector3{};
  _manager->ShowTooltip(p.x, p.y, _data->name, _data->desc, _data->rewardType, _data->rewardIdx);
}

void FirstRewardPopup::Awake() {
  UIPanel::Awake();
  if (auto* b = _purchaseButton.Get()) b->OnClick().Subscribe([this] { OnClickPurchaseButton(); });
  if (auto* b = _shortCutButton.Get()) b->OnClick().Subscribe([this] { OnClickShortCutButton(); });
}

void FirstRewardPopup::Initialize(const Data::Item* item, const Data::Currency* currency,
                                  IPurchaseHandler* purchaseHandler, IShortCutHandler* shortCutHandler) {
  _item = item;
  _currency = currency;
  _purchaseHandler = purchaseHandler;
  _shortCutHandler = shortCutHandler;
}

// The pointer form of any_cast returns null on a type mismatch instead of throwing. The match is
// exact: the any must hold a const Data::Shop::ItemInfo*, and a pointer to a derived row or to a
// non-const one is refused. A refused or null row returns before the base ShowData, so the panel
// is not opened.
void FirstRewardPopup::ShowData(const std::any& data, Callback callback) {
  const auto* row = std::any_cast<const Data::Shop::ItemInfo*>(&data);
  if (row == nullptr || *row == nullptr) return;
  _data = *row;
  // The reward list is built on the first show only; later shows refresh just the buttons and the
  // price. A row without rewards still leaves an engaged, empty vector, so it is not built again
  // either.
  if (!_rewardInfos) {
    _rewardInfos.emplace();
    if (_data->rewards != nullptr) {
      for (const auto& line : *_data->rewards) {
        FirstReward::RewardInfo info;
        // An index below 1 marks a reward that is not equipment: its picture comes from the shop
        // line itself, and only name and description come from the currency table.
        if (line.rewardIdx < 1) {
          info.icon = line.rewardIcon;
          info.slot = line.rewardSlot;
          if (const auto* currency =
                  _currency != nullptr ? _currency->GetCurrencyInfo(line.rewardType) : nullptr) {
            info.name = currency->name;
            info.desc = currency->desc;
          }
        } else {
          const ItemType type = Data::Item::GetRewardTypeToItemType(line.rewardType);
          const auto* equipment = _item != nullptr ? _item->GetItemInfo(type, line.rewardIdx) : nullptr;
          if (equipment != nullptr) {
            info.name = equipment->name;
            info.desc = equipment->desc;
            info.icon = equipment->icon;
            info.slot = equipment->slot;
            info.gradeIcon = equipment->gradeIcon;
            info.isItem = true;
          } else {
            // Without an equipment row the line's own pictures are used and isItem stays false, so
            // the cell uses the plain icon and shows no grade.
            info.icon = line.rewardIcon;
            info.slot = line.rewardSlot;
          }
          info.itemTypeIcon = Data::Item::GetItemTypeIcon(type);
        }
        info.rewardType = line.rewardType;
        info.rewardCount = line.rewardCount;
        info.rewardIdx = line.rewardIdx;
        _rewardInfos->push_back(std::move(info));
      }
    }
    if (auto* list = _rewards.Get()) {
      list->Set<FirstRewardItem>(*_rewardInfos);
      // The manager is set after the list is filled, since the cells are taken from the filled
      // list.
      for (FirstRewardItem* item : list->GetEnumerable<FirstRewardItem>()) item->SetManager(this);
    }
  }
  // Only a package row can be unlocked; any other kind of shop row fails the cast and gets the
  // shortcut button.
  const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(_data);
  const bool unlocked = package != nullptr && package->unlocked;
  ItemViews::SetActive(_purchaseButton, unlocked);
  ItemViews::SetActive(_shortCutButton, !unlocked);
  ItemViews::SetText(_priceText, ShopModel::PriceLabel(*_data));
  UIPanel::ShowData(data, std::move(callback));
}

void FirstRewardPopup::ShowTooltip(float x, float y, const std::string& title, const std::string& description,
                                   RewardType rewardType, int32_t rewardIdx) {
  const auto kind = static_cast<int32_t>(rewardType);
  // The range test relies on the equipment reward types lying together in the enum from
  // REWARD_WEAPON to REWARD_GLOVE. A new equipment type placed outside that span would get the
  // plain text bubble.
  if (kind < static_cast<int32_t>(RewardType::REWARD_WEAPON) ||
      kind > static_cast<int32_t>(RewardType::REWARD_GLOVE))
    return Tooltip::ShowTooltip(x, y, title, description);
  if (_item == nullptr) return;
  const ItemType type = Data::Item::GetRewardTypeToItemType(rewardType);
  const auto* row = _item->GetItemInfo(type, rewardIdx);
  if (row == nullptr) return;
  Tooltip::Hide();  // a currency's bubble from an earlier touch
  // The info is a member, not a local, because the tooltip receives a pointer to it and stays open
  // after this method returns.
  if (!_itemInfo) _itemInfo = std::make_unique<ItemInfo>();
  _itemInfo->Set(row->icon, row->slot, Data::Item::GetItemTypeIcon(type), row->gradeIcon,
                 Data::Item::GetGradeCountSlot(row->grade), Data::Item::GetGradeCount(row->grade), 1, *row,
                 Data::Item::GetGradeName(row->grade));
  // The tooltip is loaded on the first equipment touch and reused afterwards. If loading fails the
  // reference stays empty, so the next touch tries again.
  if (!_itemTooltip) {
    auto* tooltip = Manager::Instance()->LoadUI<ItemTooltip>(ITEM_TOOLTIP_PATH, ItemTooltip::CANVAS);
    if (tooltip == nullptr) return;
    tooltip->Hide();
    _itemTooltip = tooltip;
  }
  _itemTooltip.Get()->Show(static_cast<const ItemInfo*>(_itemInfo.get()), nullptr);
}

void FirstRewardPopup::OnClickPurchaseButton() {
  if (_purchaseHandler == nullptr || _data == nullptr || !_guard.Begin()) return;
  // The callback holds a Ref and checks it, because the purchase may finish after the popup is
  // gone.
  Engine::Ref<FirstRewardPopup> self(this);
  _purchaseHandler->Purchase(_data->category, _data->idx, [self] {
    if (auto* popup = self.Get()) popup->Hide();
  });
}

void FirstRewardPopup::OnClickShortCutButton() {
  if (_shortCutHandler == nullptr) return;
  Hide();
  _shortCutHandler->OnTouch(LinkType::LINK_SHOP_PACKAGE);
}

}  // namespace Ostrelvane::UI
