#include "tables/ItemGlove.h"

#include "tables/ItemChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  Checks::ItemRules<ItemGlove>(rules);
  rules.AddCheck(&TextIds::Check<ItemGlove, ItemGlove::Names::name, ItemGlove::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(ItemGlove, &Rules);

}  // namespace Ostrelvane::BGData
