#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

// The columns of both mode wave tables.
#define MODE_WAVE_COLUMNS(COLUMN)                \
  COLUMN(name, RowName)                          \
  COLUMN(wave_group, Int)                        \
  COLUMN(wave, Int)                              \
  COLUMN(wave_type, Enum<WaveType>)              \
  COLUMN(enemy_id, Int)                          \
  COLUMN(spawn_start_time, Float)                \
  COLUMN(spawn_end_time, Float)                  \
  COLUMN(spawn_type, Enum<EnemySpawnType>)       \
  COLUMN(spawn_point, IntList)                   \
  COLUMN(group_count, Int)                       \
  COLUMN(group_distance, Float)                  \
  COLUMN(spawn_count, Int)                       \
  COLUMN(spawn_interval, Float)                  \
  COLUMN(spawn_distance, Float)                  \
  COLUMN(zoom_value, Float)                      \
  COLUMN(fence_type, Enum<BattleFenceShapeType>) \
  COLUMN(fence_size, Vector2)                    \
  COLUMN(drop_supply, Bool)

// The spawn entries of the challenge battles: the rows of one `wave_group` are the wave list of
// the challenge chapter of that number, in row order. Key: `wave_group` and `wave`; `enemy_id`
// names a ChallengeEnemies row.
class ChallengeWaveInfo final : public TableDb::TableClass<ChallengeWaveInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(ChallengeWaveInfo, MODE_WAVE_COLUMNS, TableDb::Id128{0x474266b49451f0aa, 0x860c3b4f73cf59ac})
};

}  // namespace Ostrelvane::BGData
