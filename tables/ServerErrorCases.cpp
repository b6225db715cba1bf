#include "tables/ServerErrorCases.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// The mapping shows the matching row's code; an empty one would leave the player's error text
// without the detail that tells the failures apart.
void CheckCodes(TableDb::CheckReport& report) {
  ServerErrorCases::ForEachEntity([&](ServerErrorCases& row) {
    if (row.code().empty())
      report.Error(row, ServerErrorCases::Names::code, "a matching reply would show no code");
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = ServerErrorCases::Names;
  // Only the first of two rows for one reply is ever found.
  rules.AddKey({N::statusCode, N::errorCode, N::message});
  rules.AddCheck(&CheckCodes);
}

}  // namespace

TABLEDB_REGISTER(ServerErrorCases, &Rules);

}  // namespace Ostrelvane::BGData
