/*
 * Fills the equipment screen's records and draws them into item slots, equip slots and currency
 * rows. Each widget keeps a copy of the record it was last given, and its button handler,
 * subscribed once in Awake, reads that copy at the time of the tap. One subscription therefore
 * serves a widget that is given new records again and again, and a tap before the first record
 * does nothing.
 */
#include "ui/screens/ItemSlot.h"

#include <utility>

#include "ui/framework/Tooltips.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {

// The position is read on each call, so the tooltip appears where a scrolled row is now. Without
// an image a default position is used and the tooltip still opens.
void ItemViews::ShowTooltipAt(const Engine::Ref<AtlasImage>& at, const std::string& name,
                              const std::string& desc) {
  const auto* image = at.Get();
  const Engine::Vector3 p =
      image != nullptr ? image->GetGameObject().GetTransform().Position() : Engine::Vector3{};
  Tooltip::ShowTooltip(p.x, p.y, name, desc);
}

using ItemViews::SetActive;
using ItemViews::SetSprite;
using ItemViews::SetText;

namespace ItemPopupData {

// enableLevelUp is not a parameter and stays false until Set or SetEnableLevelUp changes it.
ItemInfo::ItemInfo(std::string identifier, ItemType type, int32_t idx, bool isSpecial,
                   std::string itemTypeIcon, std::string gradeIcon, std::string icon, std::string slot,
                   std::string costumeName, std::string gradeCountSlot, ItemGrade grade, int32_t gradeCount,
                   int32_t level, bool equiped, WeaponType weaponType)
    : identifier(std::move(identifier)),
      type(type),
      weaponType(weaponType),
      idx(idx),
      isSpecial(isSpecial),
      itemTypeIcon(std::move(itemTypeIcon)),
      gradeIcon(std::move(gradeIcon)),
      icon(std::move(icon)),
      slot(std::move(slot)),
      costumeName(std::move(costumeName)),
      gradeCountSlot(std::move(gradeCountSlot)),
      grade(static_cast<int32_t>(grade)),
      gradeCount(gradeCount),
      level(level),
      equiped(equiped) {}

// The grade is a plain number so that -1 can stand for no grade; the identifier stays empty and
// the type None.
ItemInfo::ItemInfo(std::string icon, std::string slot, std::string itemTypeIcon, std::string gradeIcon,
                   int32_t grade)
    : itemTypeIcon(std::move(itemTypeIcon)),
      gradeIcon(std::move(gradeIcon)),
      icon(std::move(icon)),
      slot(std::move(slot)),
      grade(grade) {}

void ItemInfo::Set(int32_t newIdx, bool special, std::string newSlot, std::string newGradeIcon,
                   std::string newGradeCountSlot, ItemGrade newGrade, int32_t newGradeCount, int32_t newLevel,
                   bool worn, bool enable) {
  idx = newIdx;
  isSpecial = special;
  slot = std::move(newSlot);
  gradeIcon = std::move(newGradeIcon);
  gradeCountSlot = std::move(newGradeCountSlot);
  grade = static_cast<int32_t>(newGrade);
  gradeCount = newGradeCount;
  level = newLevel;
  equiped = worn;
  enableLevelUp = enable;
}

}  // namespace ItemPopupData

void ItemSlot::Awake() {
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([this] {
      // _manager is read at the tap, so it may be assigned after Awake. The handler receives a
      // reference into _data, whose text changes if this slot is given another record during the
      // call.
      if (_hasData && _manager != nullptr) _manager->OnClick(_data.identifier);
    });
}

void ItemSlot::Set(const ItemPopupData::ItemInfo& data) {
  _data = data;
  // Must come before the picture overload below, which reads _hasData and _data for the debug
  // text.
  _hasData = true;
  SetActive(_sMark, data.isSpecial);
  SetText(_level, "Lv." + std::to_string(data.level));
  SetActive(_enableLevelUp, data.enableLevelUp);
  Set(data.icon, data.slot, data.itemTypeIcon, data.gradeIcon, data.gradeCountSlot, data.gradeCount);
}

void ItemSlot::Set(const std::string& icon, const std::string& slot, const std::string& itemTypeIcon,
                   const std::string& gradeIcon, const std::string& gradeCountSlot, int32_t gradeCount) {
  SetSprite(_itemTypeSlot, gradeIcon);
  SetSprite(_itemTypeIcon, itemTypeIcon);
  SetSprite(_slot, slot);
  SetSprite(_icon, icon);
  SetSprite(_gradeCountSlot, gradeCountSlot);
  // With a count of 2 the counter reads "2" in its frame; with 0 both are hidden and the old text
  // stays unseen.
  if (gradeCount > 0) SetText(_gradeCount, std::to_string(gradeCount));
  SetActive(_gradeCount, gradeCount > 0);
  SetActive(_gradeCountSlot, gradeCount > 0);
  if (_debugText && _hasData) {
    SetText(_debugText, _data.identifier);
    SetActive(_debugText, false);
  }
}

void ItemEquipSlot::Awake() {
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([this] {
      if (_hasData && _manager != nullptr) _manager->OnClickEquipSlot(_data.identifier);
    });
}

void ItemEquipSlot::Set(const ItemPopupData::ItemInfo& data) {
  _data = data;
  _hasData = true;
  if (auto* item = _item.Get()) item->Set(data);
  SetActive(_item, true);
}

void ItemEquipSlot::Clear() {
  // _data keeps the last piece, but data() returns null and taps are ignored until the next Set.
  _hasData = false;
  SetActive(_item, false);
}

void CurrencyRowItem::Awake() {
  if (auto* button = _button.Get())
    button->OnClick().Subscribe([this] {
      // Passes the text ids from the record, with the row's frame as the anchor.
      if (_hasData) ItemViews::ShowTooltipAt(_slot, _data.name, _data.desc);
    });
}

void CurrencyRowItem::Set(const ItemPopupData::CurrencyRowInfo& data) {
  _data = data;
  _hasData = true;
  SetSprite(_slot, data.slot);
  SetSprite(_icon, data.icon);
  SetText(_amount, "x" + data.amount.ToString());
}

}  // namespace Ostrelvane::UI
