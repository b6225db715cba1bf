#include "tables/ItemBoots.h"

#include "tables/ItemChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  Checks::ItemRules<ItemBoots>(rules);
  rules.AddCheck(&TextIds::Check<ItemBoots, ItemBoots::Names::name, ItemBoots::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(ItemBoots, &Rules);

}  // namespace Ostrelvane::BGData
