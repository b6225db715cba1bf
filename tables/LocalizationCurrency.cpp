/*
 * Registers the currency texts under the rules shared by localization tables.
 */
#include "tables/LocalizationCurrency.h"

#include "tables/TextIds.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(LocalizationCurrency, &TextIds::LocalizationRules<LocalizationCurrency>);

}  // namespace Ostrelvane::BGData
