/*
 * Registers the belts with the key, reference and checks of ItemRules.
 */
#include "tables/ItemBelt.h"

#include "tables/ItemChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(ItemBelt, &Checks::ItemRules<ItemBelt>);

}  // namespace Ostrelvane::BGData
