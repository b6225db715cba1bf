#include "tables/ItemBelt.h"

#include "tables/ItemChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  Checks::ItemRules<ItemBelt>(rules);
  rules.AddCheck(&TextIds::Check<ItemBelt, ItemBelt::Names::name, ItemBelt::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(ItemBelt, &Rules);

}  // namespace Ostrelvane::BGData
