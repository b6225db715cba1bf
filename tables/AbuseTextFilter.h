#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define ABUSE_TEXT_FILTER_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                   \
  COLUMN(ftext, String)

// The words a nickname must not contain, one per row in `ftext`, taken as they stand.
class AbuseTextFilter final : public TableDb::TableClass<AbuseTextFilter, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(AbuseTextFilter, ABUSE_TEXT_FILTER_COLUMNS,
                TableDb::Id128{0x496427f81f5ada7b, 0x95bad7b02443c59d})
};

}  // namespace Ostrelvane::BGData
