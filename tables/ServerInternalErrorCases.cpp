/*
 * Keys the request layer's failures by code and puts no check on their messages.
 */
#include "tables/ServerInternalErrorCases.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ServerInternalErrorCases::Names::code});
}

}  // namespace

TABLEDB_REGISTER(ServerInternalErrorCases, &Rules);

}  // namespace Ostrelvane::BGData
