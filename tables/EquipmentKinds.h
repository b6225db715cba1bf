#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "tables/ItemEnums.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

// One equipment kind under each of its names. ItemType, RewardType and ItemComposeCategory
// number the six kinds in different orders, so they are only ever mapped through this table.
struct EquipmentKind {
  ItemType item;
  RewardType reward;               // what a reward granting an item of the kind names
  ItemComposeCategory composeAll;  // its recipe by material grade
  ItemComposeCategory compose;     // its recipe by material idx
  std::string_view table;          // the table of its rows
  int32_t composeAllFloor;         // compose-all refuses targets below this idx; 0: not tested
};

inline constexpr std::array<EquipmentKind, 6> EQUIPMENT_KINDS = {{
    {ItemType::Weapon, RewardType::REWARD_WEAPON, ItemComposeCategory::weapon_all,
     ItemComposeCategory::weapon, "ItemWeapon", 0},
    {ItemType::Armor, RewardType::REWARD_ARMOR, ItemComposeCategory::armor_all, ItemComposeCategory::armor,
     "ItemArmor", 310100},
    {ItemType::Amulet, RewardType::REWARD_AMULET, ItemComposeCategory::amulet_all,
     ItemComposeCategory::amulet, "ItemAmulet", 320100},
    {ItemType::Belt, RewardType::REWARD_BELT, ItemComposeCategory::belt_all, ItemComposeCategory::belt,
     "ItemBelt", 330100},
    {ItemType::Glove, RewardType::REWARD_GLOVE, ItemComposeCategory::glove_all, ItemComposeCategory::glove,
     "ItemGlove", 340100},
    {ItemType::Boots, RewardType::REWARD_BOOTS, ItemComposeCategory::boots_all, ItemComposeCategory::boots,
     "ItemBoots", 350100},
}};

// The kind, or null for a value that names none.
[[nodiscard]] constexpr const EquipmentKind* EquipmentKindOf(ItemType item) noexcept {
  for (const auto& kind : EQUIPMENT_KINDS) {
    if (kind.item == item) return &kind;
  }
  return nullptr;
}
[[nodiscard]] constexpr const EquipmentKind* EquipmentKindOf(RewardType reward) noexcept {
  for (const auto& kind : EQUIPMENT_KINDS) {
    if (kind.reward == reward) return &kind;
  }
  return nullptr;
}
[[nodiscard]] constexpr const EquipmentKind* EquipmentKindOf(ItemComposeCategory category) noexcept {
  for (const auto& kind : EQUIPMENT_KINDS) {
    if (kind.composeAll == category || kind.compose == category) return &kind;
  }
  return nullptr;
}

}  // namespace Ostrelvane::BGData
