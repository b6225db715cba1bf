/*
 * Registers the battle texts under the rules shared by localization tables.
 */
#include "tables/LocalizationBattle.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationBattle, &TextIds::LocalizationRules<LocalizationBattle>);

}  // namespace Ostrelvane::BGData
