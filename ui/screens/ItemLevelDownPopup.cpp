/*
 * Lets the player take back an item's levels or its grade steps, and previews what is returned.
 * ShowData stores the item and picks a tab, and UpdateInfo rebuilds the refund rows and decides
 * whether the button can be pressed. The button sends the request for the current tab and blocks
 * further presses until the answer arrives. On success the popup hides and its manager receives
 * the rewards.
 */
#include "ui/screens/ItemLevelDownPopup.h"

#include <any>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetActive;
using ItemViews::SetSprite;
using ItemViews::SetText;

namespace {
// The text ids of one tab; the tab's id also labels the action button.
struct TabTexts {
  const char* tab;
  const char* title;
  const char* desc;
  const char* unable;
};
constexpr TabTexts LEVEL_DOWN_TEXTS{"equip_023", "equip_020", "equip_022", "equip_021"};
constexpr TabTexts DOWNGRADE_TEXTS{"equip_026", "equip_024", "equip_025", "equip_027"};
}  // namespace

void RefundItem::Set(const RefundItemInfo& data) {
  const bool item = data.IsItem();
  if (item) {
    SetSprite(_itemTypeSlot, data.gradeIcon);
    SetSprite(_itemTypeIcon, data.itemTypeIcon);
    SetSprite(_itemIcon, data.icon);
    SetSprite(_gradeCountSlot, data.gradeCountSlot);
  } else {
    SetSprite(_icon, data.icon);
  }
  SetSprite(_slot, data.slot);
  // The step badge is for items with a grade count above zero: a count of 2 shows 2, while a count
  // of 0 hides both number and slot.
  const bool step = item && data.gradeCount > 0;
  if (step) SetText(_gradeCount, std::to_string(data.gradeCount));
  SetText(_count, "x " + data.count.ToDisplay(false));
  // Each part is switched on or off for both kinds of row, so a view reused for the other kind
  // shows nothing left over.
  SetActive(_icon, !item);
  SetActive(_count, !item);
  SetActive(_itemIcon, item);
  SetActive(_itemTypeSlot, item);
  SetActive(_itemTypeIcon, item);
  SetActive(_gradeCount, step);
  SetActive(_gradeCountSlot, step);
}

void ItemLevelDownPopup::Awake() {
  ManagedUIPanel::Awake();
  if (auto* b = _levelDownButton.Get()) b->OnClick().Subscribe([this] { OnClickLevelDownButton(); });
}

void ItemLevelDownPopup::ShowData(const std::any& data, Callback callback) {
  ManagedUIPanel::ShowData(data, std::move(callback));
  // The pointer form of any_cast gives null for another type instead of throwing, and then the
  // item from an earlier call stays in place.
  if (const auto* row = std::any_cast<ItemPopupData::ItemInfo>(&data)) {
    _data = *row;
    _hasData = true;
  }
  if (auto* group = _buttonGroup.Get(); group != nullptr && group->IsEmpty()) {
    auto onClick = [this](bool isOn, int32_t index) { OnClick(isOn, index); };
    group->SetButton(_levelDown.Get(), 0, Localization::Get(LEVEL_DOWN_TEXTS.tab), onClick, nullptr, true);
    group->SetButton(_downgrade.Get(), 1, Localization::Get(DOWNGRADE_TEXTS.tab), onClick, nullptr, true);
  }
  // An item at level 1 has no levels to give back, so it opens on the downgrade tab. The type is
  // set before SetOn, so a callback for the same tab returns early in OnClick.
  _currentType = _data.level == 1 ? ButtonType::Downgrade : ButtonType::LevelDown;
  if (auto* group = _buttonGroup.Get()) group->SetOn(static_cast<int32_t>(_currentType), true);
  if (auto* slot = _itemSlot.Get()) slot->Set(_data);
  UpdateInfo(_currentType);
}

void ItemLevelDownPopup::OnClick(bool isOn, int32_t index) {
  if (!isOn || index == static_cast<int32_t>(_currentType)) return;
  _currentType = static_cast<ButtonType>(index);
  UpdateInfo(_currentType);
}

void ItemLevelDownPopup::UpdateInfo(ButtonType type) {
  const TabTexts& texts = type == ButtonType::Downgrade ? DOWNGRADE_TEXTS : LEVEL_DOWN_TEXTS;
  SetText(_title, Localization::Get(texts.title));
  SetText(_desc, Localization::Get(texts.desc));
  SetText(_unableLevelDownText, Localization::Get(texts.unable));
  SetText(_levelDownButtonText, Localization::Get(texts.tab));
  _refundItemInfos.clear();
  bool enable = false;
  const ItemGrade grade = _data.Grade();
  const std::string typeIcon = Data::Item::GetItemTypeIcon(_data.type);
  if (type == ButtonType::Downgrade && _item != nullptr && _currency != nullptr) {
    // The grade count decides the whole downgrade: it allows the action and is also the number of
    // materials returned. A count of 2 gives back the item at its refund grade plus 2 materials.
    const int32_t n = Data::Item::GetGradeCount(grade);
    if (n >= 1) {
      const auto bandStart = static_cast<ItemGrade>(Data::Item::GetRefundGrade(grade));
      // The picture stays that of the current item, while the grade icon and slot come from the
      // lower grade. The count of 0 hides the step badge.
      if (const auto* first = _item->GetItemInfoByGrade(_data.type, bandStart))
        _refundItemInfos.push_back({Data::Item::GetItemTypeToRewardType(_data.type), typeIcon,
                                    first->gradeIcon, _data.icon, first->slot, "", 0, BigInteger::Zero});
      const CurrencyType material = Data::Item::GetMaterialType(_data.type, grade);
      const auto* info = _currency->GetCurrencyInfo(material);
      _refundItemInfos.push_back({Data::Reward::CurrencyTypeToRewardType(material), "", "",
                                  info != nullptr ? info->icon : "", info != nullptr ? info->slot : "", "", 0,
                                  BigInteger(n)});
    }
    enable = n >= 1;
  } else if (type == ButtonType::LevelDown) {
    // Here the item keeps its grade and step badge, since only its levels are taken back.
    if (_data.level >= 2)
      _refundItemInfos.push_back({Data::Item::GetItemTypeToRewardType(_data.type), typeIcon, _data.gradeIcon,
                                  _data.icon, _data.slot, Data::Item::GetGradeCountSlot(grade),
                                  Data::Item::GetGradeCount(grade), BigInteger::Zero});
    enable = _data.level >= 2;
  }
  // Runs for both tabs, because a downgrade also returns what was spent on levels. An item at
  // level 5 with grade count 2 can thus list four rows on the downgrade tab: item, materials, gold
  // and scrolls.
  if (_data.level > 1 && _item != nullptr && _currency != nullptr) {
    BigInteger gold;
    int32_t scrollCount = 0;
    // gold and scrollCount are filled in by this call and must be read after it.
    _item->GetLevelDownRefundItems(_data.type, _data.level, _data.idx, gold, scrollCount);
    const auto* goldInfo = _currency->GetCurrencyInfo(CurrencyType::Gold);
    _refundItemInfos.push_back({RewardType::REWARD_GOLD, "", "", goldInfo != nullptr ? goldInfo->icon : "",
                                goldInfo != nullptr ? goldInfo->slot : "", "", 0, gold});
    // The scroll's kind comes from the level-up row of the item's current level. Without a
    // definition or such a row, the scroll entry is left out.
    const auto* definition = _item->GetItemInfo(_data.type, _data.idx);
    const auto* row =
        definition != nullptr ? _item->GetLevelUpInfo(definition->levelGroup, _data.level) : nullptr;
    if (row != nullptr) {
      const auto* info = _currency->GetCurrencyInfo(row->itemType);
      _refundItemInfos.push_back({row->itemType, "", "", info != nullptr ? info->icon : "",
                                  info != nullptr ? info->slot : "", "", 0, BigInteger(scrollCount)});
    }
  }
  // An empty result leaves the old rows in the list; they stay unseen because enable is false then
  // and _refundItems is hidden.
  if (!_refundItemInfos.empty())
    if (auto* list = _refundItemList.Get()) list->Set<RefundItem>(_refundItemInfos);
  if (auto* b = _levelDownButton.Get()) b->SetInteractable(enable);
  SetActive(_refundItems, enable);
  SetActive(_unableLevelDownText, !enable);
}

void ItemLevelDownPopup::OnClickLevelDownButton() {
  if (!_hasData || _sending) return;
  // The answer may arrive after the popup is gone, so the callback holds a Ref and checks it
  // instead of using this.
  Engine::Ref<ItemLevelDownPopup> self(this);
  auto answer = [self](bool success, const std::vector<Data::Reward>& rewards) {
    auto* popup = self.Get();
    if (popup != nullptr) {
      // Cleared on failure as well, so the player can try again in the popup, which stays open.
      popup->_sending = false;
      if (success) {
        popup->Hide();
        if (popup->_manager != nullptr)
          popup->_manager->CompleteLevelDown(popup->_data.type, popup->_data.identifier, rewards);
      }
    }
    // Outside the popup check, so the loading screen goes away even when the popup no longer
    // exists.
    Loading::Hide();
  };
  if (_currentType == ButtonType::Downgrade) {
    // Checked before _sending is set; returning after that would leave the button blocked, as only
    // an answer clears the flag.
    if (Data::Item::GetGradeCount(_data.Grade()) == 0) return;
    _sending = true;
    Loading::Show();
    Network::NetworkManager::RequestDowngradeItem(_data.type, _data.identifier, answer);
  } else if (_currentType == ButtonType::LevelDown) {
    if (_data.level == 1) return;
    _sending = true;
    Loading::Show();
    Network::NetworkManager::RequestLevelDownItem(_data.type, _data.identifier, answer);
  }
}

}  // namespace Ostrelvane::UI
