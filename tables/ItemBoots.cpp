/*
 * Registers the boots, whose rows, levels and battle rewards ItemRules checks.
 */
#include "tables/ItemBoots.h"

#include "tables/ItemChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(ItemBoots, &Checks::ItemRules<ItemBoots>);

}  // namespace Ostrelvane::BGData
