#include "tables/ItemArmor.h"

#include "tables/ItemChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

void Rules(TableDb::TableRules& rules) {
  Checks::ItemRules<ItemArmor>(rules);
  rules.AddCheck(&TextIds::Check<ItemArmor, ItemArmor::Names::name, ItemArmor::Names::desc>);
}

}  // namespace

TABLEDB_REGISTER(ItemArmor, &Rules);

}  // namespace Ostrelvane::BGData
