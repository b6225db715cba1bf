#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define SERVER_ERROR_CASES_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                    \
  COLUMN(code, String)                     \
  COLUMN(statusCode, String)               \
  COLUMN(errorCode, String)                \
  COLUMN(message, String)

// Known failure replies of the backend, each identified by its status code, error code and whole
// message together, with the short `code` the player sees in the generic error text in place of
// the status code. The gateway's error mapping takes the first row that matches a reply exactly.
class ServerErrorCases final : public TableDb::TableClass<ServerErrorCases, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(ServerErrorCases, SERVER_ERROR_CASES_COLUMNS)
};

}  // namespace Ostrelvane::BGData
