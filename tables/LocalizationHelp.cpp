/*
 * Registers the help texts under the rules shared by localization tables.
 */
#include "tables/LocalizationHelp.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationHelp, &TextIds::LocalizationRules<LocalizationHelp>);

}  // namespace Ostrelvane::BGData
