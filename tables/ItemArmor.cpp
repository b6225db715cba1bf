/*
 * Registers the armor table; ItemRules picks its recipes and rewards by ITEM_TYPE.
 */
#include "tables/ItemArmor.h"

#include "tables/ItemChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(ItemArmor, &Checks::ItemRules<ItemArmor>);

}  // namespace Ostrelvane::BGData
