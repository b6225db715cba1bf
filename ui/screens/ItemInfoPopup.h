#pragma once
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "tables/AbilityType.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIPanel.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::UI {

// One option row of an item popup: its grade icon and its display text (colour tags kept).
struct ItemOptionInfo {
  ItemOptionInfo(std::string icon, std::string desc) : icon(std::move(icon)), desc(std::move(desc)) {}
  std::string icon;
  std::string desc;
};

class OptionItem : public Engine::Component, public IListElementPresenter<ItemOptionInfo> {
 public:
  void Set(const ItemOptionInfo& data) override;

  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _desc;
};

// The layout every one-item popup shares: picture, name, level of maximum, grade, main stat with
// its icon, description and options. Derived popups fill _optionInfos (and their own data)
// before Set, which ends by drawing the options and calling UpdateInfo.
class ItemInfoPopup : public UIPanel {
 public:
  static constexpr const char* STAT_ATK_ICON_NAME = "icon_atk";
  static constexpr const char* STAT_HP_ICON_NAME = "icon_hp";

  void Set(const std::string& icon, const std::string& slot, const std::string& itemTypeIcon,
           const std::string& gradeIcon, const std::string& gradeCountSlot, int32_t gradeCount,
           AbilityType abilityType, const std::string& name, const std::string& desc,
           const std::string& grade);
  void SetLevel(int32_t level, int32_t maxLevel);
  void SetStat(float abilityValue);
  virtual void UpdateInfo() {}
  virtual void SetItemOptions();

  Engine::Ref<ItemSlot> _item;
  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _level;
  Engine::Ref<Gui::Text> _grade;
  Engine::Ref<Gui::Text> _statText;
  Engine::Ref<Gui::Text> _desc;
  Engine::Ref<AtlasImage> _statIcon;
  Engine::Ref<ListPresenter> _options;

 protected:
  std::vector<ItemOptionInfo> _optionInfos;
};

}  // namespace Ostrelvane::UI
