#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define CHARACTER_EXP_COLUMNS(COLUMN) \
  COLUMN(name, RowName)               \
  COLUMN(level, Int)                  \
  COLUMN(battle_exp, Int)             \
  COLUMN(profile_exp, Int)

// A level table of which only the level numbers count: its largest `level` caps the profile level
// that the server gateway raises an account to.
class CharacterExp final : public TableDb::TableClass<CharacterExp, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(CharacterExp, CHARACTER_EXP_COLUMNS)
};

}  // namespace Ostrelvane::BGData
