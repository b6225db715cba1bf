/*
 * Registers the ability texts under the rules shared by localization tables.
 */
#include "tables/LocalizationAbility.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationAbility, &TextIds::LocalizationRules<LocalizationAbility>);

}  // namespace Ostrelvane::BGData
