#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define VEHICLE_INFO_COLUMNS(COLUMN) \
  COLUMN(idx, Int)                   \
  COLUMN(name, RowName)              \
  COLUMN(anim_name, String)          \
  COLUMN(icon, String)               \
  COLUMN(icon_size, Float)           \
  COLUMN(destroy_icon, String)       \
  COLUMN(sprite, String)             \
  COLUMN(weapon_pos, Vector2)        \
  COLUMN(in_mark_height, Float)      \
  COLUMN(shield, Int)                \
  COLUMN(speed_multiply, Float)      \
  COLUMN(knockback, Float)

// The vehicles the player can pick up in battle. Key: `idx`, which a vehicle drop carries.
class VehicleInfo final : public TableDb::TableClass<VehicleInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(VehicleInfo, VEHICLE_INFO_COLUMNS)
};

}  // namespace Ostrelvane::BGData
