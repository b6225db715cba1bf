/*
 * Builds the level-up popup's record from the item tables and the wallet, draws it, and turns the
 * popup's buttons into calls on its manager. ItemDetailInfo::Set writes the record, ShowData
 * adopts a pointer to it, and UpdateInfo and SetItemOptions read through that pointer. Since the
 * popup keeps no copy, a caller that rewrites the record in place follows it with UpdateInfo to
 * redraw level, stat and cost. Name, description, grade and the equip label are written in
 * ShowData, not in UpdateInfo.
 */
#include "ui/screens/ItemLevelUpPopup.h"

#include <any>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Reward.h"
#include "ui/framework/LocalizedText.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetActive;
using ItemViews::SetSprite;
using ItemViews::SetText;

namespace ItemPopupData {

void ItemDetailInfo::Set(const ItemInfo& itemInfo, const Data::Item::ItemInfo& info,
                         const Data::Item::LevelUpInfo* levelUpInfo, const Data::Currency& currency,
                         const std::string& gradeName) {
  item = itemInfo;
  name = info.name;
  maxLevel = info.maxLevel;
  abilityType = info.ability.type;
  abilityValue = info.ability.GetValue(itemInfo.level);
  desc = info.desc;
  // With gradeName "Rare", a gradeCount of 2 gives "Rare +2" and a count of 0 gives plain "Rare".
  grade = itemInfo.gradeCount > 0 ? FormatText("{0} +{1}", gradeName, itemInfo.gradeCount) : gradeName;

  const auto* gold = currency.GetCurrencyInfo(CurrencyType::Gold);
  const CurrencyType material = levelUpInfo != nullptr
                                    ? Data::Reward::RewardTypeToCurrencyType(levelUpInfo->itemType)
                                    : CurrencyType::None;
  const auto* scroll = currency.GetCurrencyInfo(material);
  hasNextLevel = levelUpInfo != nullptr;
  // A currency that is not found still gets an empty icon and zero held, so nothing of the piece
  // shown before stays in the reused record.
  levelUp.gold.Set(gold != nullptr ? gold->icon : "", gold != nullptr ? gold->value : BigInteger::Zero,
                   BigInteger(hasNextLevel ? levelUpInfo->gold : 0));
  levelUp.scroll.Set(scroll != nullptr ? scroll->icon : "",
                     scroll != nullptr ? scroll->value : BigInteger::Zero,
                     BigInteger(hasNextLevel ? levelUpInfo->itemCount : 0));

  // The record is reused from piece to piece, so the former options have to go first.
  options.clear();
  for (const auto& option : info.options)
    options.push_back(
        {Data::Item::GetOptionIcon(option.grade, option.open), info.GetOptionDesc(option.grade)});
}

}  // namespace ItemPopupData

namespace {
// "held / cost", the held amount red while it is short.
std::string CostText(const BigInteger& held, const BigInteger& need, const std::string& heldText,
                     const std::string& needText) {
  // Held 50 against 100 shows 50 in red; held 100 against 100 stays plain, as the comparison is
  // strict. It compares the numbers, never the formatted texts.
  return FormatText("{0} / {1}", FormatText(held < need ? "<color=red>{0}</color>" : "{0}", heldText),
                    needText);
}
}  // namespace

void ItemLevelUpPopup::Awake() {
  ItemInfoPopup::Awake();
  if (auto* b = _levelDownButton.Get())
    b->OnClick().Subscribe([this] {
      // Record and manager are read at click time, so one subscription serves whichever piece is
      // then on show.
      if (_data != nullptr && _manager != nullptr) _manager->OnLevelDown(_data->item);
    });
  if (auto* b = _equipButton.Get())
    b->OnClick().Subscribe([this] {
      if (_data == nullptr) return;
      // Copied because OnEquip may lead to the shared record being rewritten while the identifier
      // is still in use.
      const std::string identifier = _data->item.identifier;
      if (_manager != nullptr) _manager->OnEquip(identifier);
      Hide();
    });
  if (auto* b = _levelUpButton.Get())
    b->OnClick().Subscribe([this] {
      if (_data != nullptr && _manager != nullptr) _manager->OnLevelUp(_data->item.identifier);
    });
  if (auto* b = _allLevelUpButton.Get())
    b->OnClick().Subscribe([this] {
      if (_data != nullptr && _manager != nullptr) _manager->OnAllLevelUp(_data->item.identifier);
    });
}

void ItemLevelUpPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast yields null for another type instead of throwing, and _data then
  // keeps its value.
  if (const auto* record = std::any_cast<const ItemPopupData::ItemDetailInfo*>(&data)) _data = *record;
  if (_data != nullptr) {
    SetText(_equipButtonText, Localization::Get(_data->item.equiped ? "equip_006" : "equip_005"));
    const auto& item = _data->item;
    Set(item.icon, item.slot, item.itemTypeIcon, item.gradeIcon, item.gradeCountSlot, item.gradeCount,
        _data->abilityType, _data->name, _data->desc, _data->grade);
  }
  // Comes last so that _data is already in place should the base call the overrides below.
  ItemInfoPopup::ShowData(data, std::move(callback));
}

void ItemLevelUpPopup::UpdateInfo() {
  if (_data == nullptr) return;
  const auto& item = _data->item;
  SetLevel(item.level, _data->maxLevel);
  SetStat(_data->abilityValue);
  const auto& gold = _data->levelUp.gold;
  const auto& scroll = _data->levelUp.scroll;
  SetText(_levelUpGold, CostText(gold.curValue, gold.needValue, gold.curValue.ToDisplay(false),
                                 gold.needValue.ToDisplay(false)));
  SetText(_levelUpScroll, CostText(scroll.curValue, scroll.needValue, scroll.curValue.ToString(),
                                   scroll.needValue.ToString()));
  SetSprite(_levelUpGoldIcon, gold.icon);
  SetSprite(_levelUpScrollIcon, scroll.icon);
  // Level 1 with gradeCount 0 has nothing to take back; level 1 with gradeCount 1, or level 2 with
  // 0, does.
  SetActive(_levelDownButton, item.level >= 2 || item.gradeCount > 0);
  // A piece whose next level has no cost row stands at its top as well.
  const bool more = item.level < _data->maxLevel && _data->hasNextLevel;
  SetActive(_needLevelUpCurrencies, more);
  SetActive(_levelUpButton, more);
  SetActive(_allLevelUpButton, more);
  SetActive(_maxLevelDesc, !more);
}

void ItemLevelUpPopup::SetItemOptions() {
  if (_data == nullptr) return;
  _optionInfos.clear();
  // Refills the list from the record before handing over to the base method.
  for (const auto& option : _data->options) _optionInfos.emplace_back(option.icon, option.desc);
  ItemInfoPopup::SetItemOptions();
}

}  // namespace Ostrelvane::UI
