/*
 * Registers the skill texts under the rules shared by localization tables.
 */
#include "tables/LocalizationSkill.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationSkill, &TextIds::LocalizationRules<LocalizationSkill>);

}  // namespace Ostrelvane::BGData
