#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/ConfigEnums.h"

namespace Ostrelvane::BGData {

#define CONSTRAINTS_UNLOCK_COLUMNS(COLUMN)                 \
  COLUMN(type, Enum<MenuType>)                             \
  COLUMN(unlock_condition_type, Enum<UnlockConditionType>) \
  COLUMN(unlock_value_1, Int)                              \
  COLUMN(unlock_value_2, Int)                              \
  COLUMN(name, RowName)                                    \
  COLUMN(desc, String)                                     \
  COLUMN(icon, String)                                     \
  COLUMN(tutorial, Int)

// One row per lockable content: the rule that opens it and how the lobby announces it. Key:
// `type`. For `stage`, `unlock_value_1` is a stage progress and `unlock_value_2` the battle time
// in seconds needed at it (0 or less: none); for `level`, the player level. `name` and `desc`
// are the text ids of the announcement; `tutorial` names a Tutorial row by idx (0 or less: none).
class ConstraintsUnlock final : public TableDb::TableClass<ConstraintsUnlock, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ConstraintsUnlock, CONSTRAINTS_UNLOCK_COLUMNS,
                TableDb::Id128{0x4315ab6975472417, 0xc2cdccdad82a3990})
};

}  // namespace Ostrelvane::BGData
