/*
 * Registers the system texts under the rules shared by localization tables.
 */
#include "tables/LocalizationSystem.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationSystem, &TextIds::LocalizationRules<LocalizationSystem>);

}  // namespace Ostrelvane::BGData
