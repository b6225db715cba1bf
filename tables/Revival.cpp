/*
 * Keys the table by game mode, so a mode has one row.
 */
#include "tables/Revival.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({Revival::Names::gamemode});
}

}  // namespace

TABLEDB_REGISTER(Revival, &Rules);

}  // namespace Ostrelvane::BGData
