/*
 * Registers the event texts under the rules shared by localization tables.
 */
#include "tables/LocalizationEvent.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationEvent, &TextIds::LocalizationRules<LocalizationEvent>);

}  // namespace Ostrelvane::BGData
