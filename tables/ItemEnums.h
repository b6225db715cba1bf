#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// Enumerations of the equipment tables (stored as their integers).

// The slot an item is worn in, as the data model files the rows. The equipment kinds stand in
// another order in RewardType and in ItemComposeCategory: EquipmentKinds.h maps between them.
// clang-format off
#define ITEM_TYPE_MEMBERS(M) \
  M(None, 0) \
  M(Weapon, 1) \
  M(Armor, 2) \
  M(Amulet, 3) \
  M(Belt, 4) \
  M(Glove, 5) \
  M(Boots, 6) \
  M(End, 7)
// clang-format on
TABLEDB_ENUM(ItemType, ITEM_TYPE_MEMBERS)

// The main grades normal to legend, each of elite, epic and legend followed by its steps.
// clang-format off
#define ITEM_GRADE_MEMBERS(M) \
  M(normal, 0) \
  M(good, 1) \
  M(rare, 2) \
  M(elite, 3) \
  M(elite1, 4) \
  M(elite2, 5) \
  M(epic, 6) \
  M(epic1, 7) \
  M(epic2, 8) \
  M(epic3, 9) \
  M(legend, 10) \
  M(legend1, 11) \
  M(legend2, 12) \
  M(legend3, 13) \
  M(legend4, 14)
// clang-format on
TABLEDB_ENUM(ItemGrade, ITEM_GRADE_MEMBERS)

#define WEAPON_TYPE_MEMBERS(M) M(None, 0) M(Melee, 1) M(Range, 2)
TABLEDB_ENUM(WeaponType, WEAPON_TYPE_MEMBERS)

// What an option slot's idx names: an Abilities row or a SkillEquip row.
#define ITEM_OPTION_TYPE_MEMBERS(M) M(Ability, 0) M(Skill, 1)
TABLEDB_ENUM(ItemOptionType, ITEM_OPTION_TYPE_MEMBERS)

// A compose recipe: an `_all` recipe takes materials by grade, the plain one by idx.
// clang-format off
#define ITEM_COMPOSE_CATEGORY_MEMBERS(M) \
  M(weapon_all, 0) \
  M(weapon, 1) \
  M(armor_all, 2) \
  M(armor, 3) \
  M(amulet_all, 4) \
  M(amulet, 5) \
  M(belt_all, 6) \
  M(belt, 7) \
  M(glove_all, 8) \
  M(glove, 9) \
  M(boots_all, 10) \
  M(boots, 11)
// clang-format on
TABLEDB_ENUM(ItemComposeCategory, ITEM_COMPOSE_CATEGORY_MEMBERS)

// The grades that can be downgraded: the steps elite1, elite2, epic1 to epic3, legend1 to legend4.
[[nodiscard]] constexpr bool IsSteppedGrade(ItemGrade grade) noexcept {
  switch (grade) {
    case ItemGrade::elite1:
    case ItemGrade::elite2:
    case ItemGrade::epic1:
    case ItemGrade::epic2:
    case ItemGrade::epic3:
    case ItemGrade::legend1:
    case ItemGrade::legend2:
    case ItemGrade::legend3:
    case ItemGrade::legend4:
      return true;
    default:
      return false;
  }
}

// The grades that compose-all takes, as sources and as materials.
[[nodiscard]] constexpr bool IsComposeAllGrade(ItemGrade grade) noexcept {
  return grade == ItemGrade::normal || grade == ItemGrade::good || grade == ItemGrade::rare;
}
