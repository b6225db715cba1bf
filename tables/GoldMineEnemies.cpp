/*
 * Registers the gold mine enemies with the rules of EnemyChecks.h.
 */
#include "tables/GoldMineEnemies.h"

#include "tables/EnemyChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(GoldMineEnemies, &Checks::EnemyRules<GoldMineEnemies>);

}  // namespace Ostrelvane::BGData
