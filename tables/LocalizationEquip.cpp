/*
 * Registers the equipment texts under the rules shared by localization tables.
 */
#include "tables/LocalizationEquip.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationEquip, &TextIds::LocalizationRules<LocalizationEquip>);

}  // namespace Ostrelvane::BGData
