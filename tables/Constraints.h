#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define CONSTRAINTS_COLUMNS(COLUMN) \
  COLUMN(name, RowName)             \
  COLUMN(type, String)              \
  COLUMN(value, String)

// The design values of the game's named constants, as text, one row per constant. Key: `name`,
// the constant's field name. `type` says how `value` reads: "int", "float", "Vector3" (x'y'z)
// or "Vector3Int".
class Constraints final : public TableDb::TableClass<Constraints, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(Constraints, CONSTRAINTS_COLUMNS, TableDb::Id128{0x4c719deb8a01dd3e, 0x202993593f00fe9f})
};

}  // namespace Ostrelvane::BGData
