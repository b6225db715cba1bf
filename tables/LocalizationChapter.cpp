/*
 * Registers the chapter texts under the rules shared by localization tables.
 */
#include "tables/LocalizationChapter.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationChapter, &TextIds::LocalizationRules<LocalizationChapter>);

}  // namespace Ostrelvane::BGData
