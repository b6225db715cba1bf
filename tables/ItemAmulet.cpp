#include "tables/ItemAmulet.h"

#include "tables/ItemChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  Checks::ItemRules<ItemAmulet>(rules);
  rules.AddCheck(&TextIds::Check<ItemAmulet, ItemAmulet::Names::name, ItemAmulet::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(ItemAmulet, &Rules);

}  // namespace Ostrelvane::BGData
