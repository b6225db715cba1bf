#include "tables/Tables.h"

// Written by the build from the sources that register a table: the includes, then TABLE(Name)
// per table.
#include "tables/TableList.inc"

namespace Ostrelvane::BGData {

std::span<const TableDb::TableSchema* const> AllTables() {
#define TABLE(Name) &Name::Schema(),
  static const TableDb::TableSchema* const all[] = {OSTR_TABLE_LIST(TABLE)};
#undef TABLE
  return all;
}

}  // namespace Ostrelvane::BGData
