/*
 * Registers the Debuff table, taking its rules from the shared Checks::KeyByIdx template.
 */
#include "tables/Debuff.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(Debuff, &Checks::KeyByIdx<Debuff>);

}  // namespace Ostrelvane::BGData
