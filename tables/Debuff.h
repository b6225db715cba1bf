#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane::BGData {

#define DEBUFF_COLUMNS(COLUMN)   \
  COLUMN(name, RowName)          \
  COLUMN(idx, Int)               \
  COLUMN(type, Enum<DebuffType>) \
  COLUMN(chance, Float)          \
  COLUMN(amount, Float)          \
  COLUMN(percentage, Bool)       \
  COLUMN(duration, Float)        \
  COLUMN(effect_interval, Float)

// The lasting effects that the player's skill hits put on enemies. Key: `idx`, by which a skill
// level's `debuff_group` names a debuff. `chance` in percent, times in seconds.
class Debuff final : public TableDb::TableClass<Debuff, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(Debuff, DEBUFF_COLUMNS)
};

}  // namespace Ostrelvane::BGData
