/*
 * Registers the mode texts under the rules shared by localization tables.
 */
#include "tables/LocalizationGameMode.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationGameMode, &TextIds::LocalizationRules<LocalizationGameMode>);

}  // namespace Ostrelvane::BGData
