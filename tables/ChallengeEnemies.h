#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/EnemyColumns.h"

namespace Ostrelvane::BGData {

// The columns of both mode enemy tables: those of the stage mode's Enemies less `game_mode`,
// `level` and `ignore_knockback`.
#define MODE_ENEMY_COLUMNS(COLUMN) ENEMY_HEAD_COLUMNS(COLUMN) ENEMY_TAIL_COLUMNS(COLUMN)

// The enemies of the challenge mode, one row per kind; the columns mean what they mean in
// Enemies. Key: `idx`, by which ChallengeWaveInfo names an enemy.
class ChallengeEnemies final : public TableDb::TableClass<ChallengeEnemies, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ChallengeEnemies, MODE_ENEMY_COLUMNS, TableDb::Id128{0x473c641b46008381, 0x56a9f7c9fd27b5aa})
};

}  // namespace Ostrelvane::BGData
