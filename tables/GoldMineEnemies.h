#pragma once
#include "tables/ChallengeEnemies.h"

namespace Ostrelvane::BGData {

// The enemies of the gold mine mode, with the columns of ChallengeEnemies. Key: `idx`, by which
// GoldMineWaveInfo names an enemy.
class GoldMineEnemies final : public TableDb::TableClass<GoldMineEnemies, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GoldMineEnemies, MODE_ENEMY_COLUMNS, TableDb::Id128{0x4e31e76e9010ba22, 0xe658c82f7bc87e9f})
};

}  // namespace Ostrelvane::BGData
