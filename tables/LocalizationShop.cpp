/*
 * Registers the shop texts under the rules shared by localization tables.
 */
#include "tables/LocalizationShop.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationShop, &TextIds::LocalizationRules<LocalizationShop>);

}  // namespace Ostrelvane::BGData
