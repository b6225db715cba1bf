/*
 * Fills the widgets shared by the popups that show a single item. Set writes the common parts,
 * then draws the options and finally calls UpdateInfo, so a derived popup can add its own texts
 * last. Level and stat have separate setters, which Set does not call.
 */
#include "ui/screens/ItemInfoPopup.h"

#include <fmt/format.h>

#include "core/Localization.h"
#include "ui/framework/LocalizedText.h"
#include "ui/screens/ItemViews.h"

namespace Ostrelvane::UI {
using ItemViews::SetSprite;
using ItemViews::SetText;

void OptionItem::Set(const ItemOptionInfo& data) {
  SetSprite(_icon, data.icon);
  SetText(_desc, data.desc);
}

void ItemInfoPopup::Set(const std::string& icon, const std::string& slot, const std::string& itemTypeIcon,
                        const std::string& gradeIcon, const std::string& gradeCountSlot, int32_t gradeCount,
                        AbilityType abilityType, const std::string& name, const std::string& desc,
                        const std::string& grade) {
  if (auto* item = _item.Get()) item->Set(icon, slot, itemTypeIcon, gradeIcon, gradeCountSlot, gradeCount);
  // Abilities other than health and attack pass an empty sprite name.
  SetSprite(_statIcon, abilityType == AbilityType::CHA_HP       ? STAT_HP_ICON_NAME
                       : abilityType == AbilityType::CHA_ATTACK ? STAT_ATK_ICON_NAME
                                                                : "");
  SetText(_title, Localization::Get(name));
  SetText(_desc, Localization::Get(desc));
  SetText(_grade, grade);
  // Reads _optionInfos as it stands, so rows added after this call are not drawn until
  // SetItemOptions runs again.
  SetItemOptions();
  UpdateInfo();
}

void ItemInfoPopup::SetLevel(int32_t level, int32_t maxLevel) {
  SetText(_level, FormatText("{0}: {1}/{2}", Localization::Get("equip_004"), level, maxLevel));
}

void ItemInfoPopup::SetStat(float abilityValue) {
  // The value is printed without a fixed number of decimals: 12.5 stays 12.5.
  SetText(_statText, fmt::format("{}", abilityValue));
}

void ItemInfoPopup::SetItemOptions() {
  if (auto* options = _options.Get()) options->Set<OptionItem>(_optionInfos);
}

}  // namespace Ostrelvane::UI
