/*
 * Registers the amulets with the shared item rules, instantiated for this table.
 */
#include "tables/ItemAmulet.h"

#include "tables/ItemChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(ItemAmulet, &Checks::ItemRules<ItemAmulet>);

}  // namespace Ostrelvane::BGData
