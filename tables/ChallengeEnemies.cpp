/*
 * Puts the challenge enemies under the rules that EnemyRules builds.
 */
#include "tables/ChallengeEnemies.h"

#include "tables/EnemyChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(ChallengeEnemies, &Checks::EnemyRules<ChallengeEnemies>);

}  // namespace Ostrelvane::BGData
