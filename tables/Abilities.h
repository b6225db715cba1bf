#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/AbilityType.h"

namespace Ostrelvane::BGData {

#define ABILITIES_COLUMNS(COLUMN)   \
  COLUMN(name, RowName)             \
  COLUMN(abtype, Enum<AbilityType>) \
  COLUMN(value, Float)              \
  COLUMN(idx, Int)                  \
  COLUMN(desc, String)

// The catalogue of stat and ability bonuses that items, options, passive skill levels and evolution
// nodes grant. Key: `idx`. `name` is also the text id of the bonus's label; `desc` the text id of its
// value format, or "none".
class Abilities final : public TableDb::TableClass<Abilities, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(Abilities, ABILITIES_COLUMNS)
};

}  // namespace Ostrelvane::BGData
