#include "tables/DnaCore.h"

#include "tables/Abilities.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// The tree as a whole, both tables together, is checked with DnaSample.
void Rules(TableDb::TableRules& rules) {
  rules.AddKey({DnaCore::Names::idx});
  rules.AddReference(DnaCore::Names::ab_idx, Abilities::TableName, Abilities::Names::idx);
  rules.AddCheck(&TextIds::Check<DnaCore, DnaCore::Names::name, DnaCore::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(DnaCore, &Rules);

}  // namespace Ostrelvane::BGData
