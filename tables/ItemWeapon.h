#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ItemColumns.h"
#include "tables/SkillType.h"

namespace Ostrelvane::BGData {

#define ITEM_WEAPON_COLUMNS(COLUMN)     \
  COLUMN(idx, Int)                      \
  COLUMN(next_idx, Int)                 \
  COLUMN(weapon_type, Enum<WeaponType>) \
  ITEM_BODY_COLUMNS(COLUMN)             \
  ITEM_OPTIONS_OF_WEAPON(COLUMN)        \
  COLUMN(costume_name, String)          \
  COLUMN(skill_type, Enum<SkillType>)

// One row per weapon at one grade. Key: `idx`. `next_idx` is what composing yields, and read
// backwards what downgrading yields; `aidx` names the main ability (Abilities), grown by
// `aidx_level_gain` per level; `level_item_group` names the ItemLevel steps; an option slot is
// in use when its idx is above 0. `skill_type` is the weapon's attack (1 to 8); the first normal
// SKILL_WEAPON_ENERGY_BALL row arms a player with no weapon equipped.
class ItemWeapon final : public TableDb::TableClass<ItemWeapon, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ItemWeapon, ITEM_WEAPON_COLUMNS, TableDb::Id128{0x4f93155b99717f58, 0xee07d7c2795ac6b8})
  static constexpr ItemType ITEM_TYPE = ItemType::Weapon;
};

}  // namespace Ostrelvane::BGData
