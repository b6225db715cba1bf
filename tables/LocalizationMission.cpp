/*
 * Registers the mission texts under the rules shared by localization tables.
 */
#include "tables/LocalizationMission.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationMission, &TextIds::LocalizationRules<LocalizationMission>);

}  // namespace Ostrelvane::BGData
