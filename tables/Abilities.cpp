#include "tables/Abilities.h"

#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  Checks::KeyByIdx<Abilities>(rules);
  rules.AddCheck(&TextIds::Check<Abilities, Abilities::Names::name>);
  // "none": the label alone carries the value.
  rules.AddCheck(&TextIds::CheckOrNone<Abilities, Abilities::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(Abilities, &Rules);

}  // namespace Ostrelvane::BGData
