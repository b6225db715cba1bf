#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/Item.h"
#include "tables/AbilityType.h"
#include "ui/screens/ItemInfoPopup.h"

namespace Ostrelvane::UI {

// What the item tooltip shows of one piece of equipment at a given level.
struct ItemTooltipInfo {
  struct OptionInfo {
    std::string icon;
    std::string desc;
  };
  void Set(std::string icon, std::string slot, std::string itemTypeIcon, std::string gradeIcon,
           std::string gradeCountSlot, int32_t gradeCount, int32_t level, const Data::Item::ItemInfo& info,
           const std::string& gradeName);

  std::string icon, slot, itemTypeIcon, gradeIcon, gradeCountSlot;
  int32_t gradeCount = 0;
  int32_t level = 0;
  int32_t maxLevel = 0;
  AbilityType abilityType = AbilityType::NONE;
  float abilityValue = 0;
  std::string name, desc;  // text ids
  std::string grade;       // display text
  std::vector<OptionInfo> options;
};

// A piece of equipment described without owning it. Show it with
// Show(const ItemTooltipInfo*, callback); the record outlives the showing.
class ItemTooltip : public ItemInfoPopup {
 public:
  static constexpr const char* PATH_NAME = "ItemTooltip";
  static constexpr int32_t CANVAS = 2;

  void UpdateInfo() override;
  void SetItemOptions() override;
  [[nodiscard]] const ItemTooltipInfo* data() const noexcept { return _data; }

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  const ItemTooltipInfo* _data = nullptr;
};

}  // namespace Ostrelvane::UI
