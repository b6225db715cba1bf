/*
 * Registers the EnemyProjectile table, taking its rules from the shared Checks::KeyByIdx template.
 */
#include "tables/EnemyProjectile.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(EnemyProjectile, &Checks::KeyByIdx<EnemyProjectile>);

}  // namespace Ostrelvane::BGData
