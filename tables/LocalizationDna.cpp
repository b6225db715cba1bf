/*
 * Registers the evolution texts under the rules shared by localization tables.
 */
#include "tables/LocalizationDna.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationDna, &TextIds::LocalizationRules<LocalizationDna>);

}  // namespace Ostrelvane::BGData
