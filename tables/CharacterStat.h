#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define CHARACTER_STAT_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                \
  COLUMN(idx, Int)                     \
  COLUMN(desc, String)                 \
  COLUMN(atk, Float)                   \
  COLUMN(hp, Float)                    \
  COLUMN(cri_rate, Float)              \
  COLUMN(cri_damage_gain, Float)       \
  COLUMN(move_speed, Float)

// The player character's base stats; only the row at position 0 counts.
class CharacterStat final : public TableDb::TableClass<CharacterStat, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(CharacterStat, CHARACTER_STAT_COLUMNS)
};

}  // namespace Ostrelvane::BGData
