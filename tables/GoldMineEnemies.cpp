#include "tables/GoldMineEnemies.h"

#include "tables/ModeChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(GoldMineEnemies, &Checks::EnemyRules<GoldMineEnemies>);

}  // namespace Ostrelvane::BGData
