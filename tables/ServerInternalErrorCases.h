#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define SERVER_INTERNAL_ERROR_CASES_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                             \
  COLUMN(code, String)                              \
  COLUMN(message, String)

// The request layer's own failure codes with what each means. Loaded with the rest of the tables;
// nothing reads it.
class ServerInternalErrorCases final
    : public TableDb::TableClass<ServerInternalErrorCases, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(ServerInternalErrorCases, SERVER_INTERNAL_ERROR_CASES_COLUMNS)
};

}  // namespace Ostrelvane::BGData
