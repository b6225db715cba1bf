/*
 * Registers the Enemies table with the enemy rules from EnemyChecks.h.
 */
#include "tables/Enemies.h"

#include "tables/EnemyChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(Enemies, &Checks::EnemyRules<Enemies>);

}  // namespace Ostrelvane::BGData
