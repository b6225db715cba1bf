/*
 * Registers the interface texts under the rules shared by localization tables.
 */
#include "tables/LocalizationInfo.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationInfo, &TextIds::LocalizationRules<LocalizationInfo>);

}  // namespace Ostrelvane::BGData
