/*
 * Copies the parts of an item that a tooltip shows into a record, then feeds that record to the
 * inherited item popup. The record arrives as a type-erased pointer, and only the pointer is kept.
 * The level, stat and option steps read through it later and leave their part alone until a record
 * has been shown.
 */
#include "ui/screens/ItemTooltip.h"

#include <utility>

#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

void ItemTooltipInfo::Set(std::string icon_, std::string slot_, std::string itemTypeIcon_,
                          std::string gradeIcon_, std::string gradeCountSlot_, int32_t gradeCount_,
                          int32_t level_, const Data::Item::ItemInfo& info, const std::string& gradeName) {
  icon = std::move(icon_);
  slot = std::move(slot_);
  itemTypeIcon = std::move(itemTypeIcon_);
  gradeIcon = std::move(gradeIcon_);
  gradeCountSlot = std::move(gradeCountSlot_);
  gradeCount = gradeCount_;
  level = level_;
  name = info.name;
  desc = info.desc;
  maxLevel = info.maxLevel;
  abilityType = info.ability.type;
  abilityValue = info.ability.GetValue(level_);
  // With a gradeName of "Epic", a count of 2 gives "Epic +2"; 0 or less gives plain "Epic".
  grade = gradeCount_ > 0 ? FormatText("{0} +{1}", gradeName, gradeCount_) : gradeName;
  options.clear();
  for (const auto& option : info.options)
    options.push_back(
        {Data::Item::GetOptionIcon(option.grade, option.open), info.GetOptionDesc(option.grade)});
}

void ItemTooltip::ShowData(const std::any& data, Callback callback) {
  // The cast matches this exact pointer type and gives null for anything else, so a wrong payload
  // leaves the previous record in place.
  const auto* record = std::any_cast<const ItemTooltipInfo*>(&data);
  if (record == nullptr || *record == nullptr) return;
  _data = *record;
  Set(_data->icon, _data->slot, _data->itemTypeIcon, _data->gradeIcon, _data->gradeCountSlot,
      _data->gradeCount, _data->abilityType, _data->name, _data->desc, _data->grade);
  UIPanel::ShowData(data, std::move(callback));
}

void ItemTooltip::UpdateInfo() {
  if (_data == nullptr) return;
  SetLevel(_data->level, _data->maxLevel);
  SetStat(_data->abilityValue);
}

void ItemTooltip::SetItemOptions() {
  if (_data != nullptr) {
    _optionInfos.clear();
    for (const auto& option : _data->options) _optionInfos.emplace_back(option.icon, option.desc);
  }
  ItemInfoPopup::SetItemOptions();
}

}  // namespace Ostrelvane::UI
