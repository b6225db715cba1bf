/*
 * Registers the gloves with the item rules, selected through their ITEM_TYPE.
 */
#include "tables/ItemGlove.h"

#include "tables/ItemChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(ItemGlove, &Checks::ItemRules<ItemGlove>);

}  // namespace Ostrelvane::BGData
