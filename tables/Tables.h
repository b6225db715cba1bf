#pragma once
// The table layer: one typed class per design table (namespace Ostrelvane::BGData), which is the
// table's schema, over the table database of platform/tabledb. The shared enumerations of the
// tables are in the global namespace (SkillType.h, RewardType.h, CurrencyType.h, AbilityType.h,
// StageEnums.h, BattleEnums.h, DnaType.h).
//
// How to add a table:
//  1. tables/<Table>.h: the column list macro and the class, following any existing table (see
//     platform/tabledb/TableClass.h for the column kinds). Columns in the declared order; a
//     read-only table derives from TableClass<T, Access::ReadOnly>. Give an id only where one is
//     fixed; otherwise it is derived from the names.
//  2. tables/<Table>.cpp: TABLEDB_REGISTER(<Table>, &Rules), with Rules declaring what the data
//     validator checks: the key the game looks rows up by (AddKey), every column that names rows
//     of another table (AddReference), follow-up chains (AddChain) and any other check that
//     keeps the game from crashing or hanging on the content (AddCheck).
//  3. assets/tables/<Table>.json: an array of rows, each an object of column name to value (enum
//     members by name). The build packs it; a source that breaks a rule fails the build with the
//     table, row and column.
// The build lists every source that registers a table (AllTables), so nothing else needs editing.
#include <span>

#include "platform/tabledb/Schema.h"

namespace Ostrelvane::BGData {

// The schema of every table class, in the order of their names. Using it links every table
// class, so the registry of row factories holds them all.
[[nodiscard]] std::span<const TableDb::TableSchema* const> AllTables();

}  // namespace Ostrelvane::BGData
