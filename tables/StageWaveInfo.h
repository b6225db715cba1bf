#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define STAGE_WAVE_INFO_COLUMNS(COLUMN)          \
  COLUMN(name, RowName)                          \
  COLUMN(wave_group, Int)                        \
  COLUMN(wave, Int)                              \
  COLUMN(wave_type, Enum<WaveType>)              \
  COLUMN(spawn_start_time, Float)                \
  COLUMN(spawn_end_time, Float)                  \
  COLUMN(spawn_type, Enum<EnemySpawnType>)       \
  COLUMN(spawn_point, IntList)                   \
  COLUMN(spawn_interval, Float)                  \
  COLUMN(enemy_id, Int)                          \
  COLUMN(group_count, Int)                       \
  COLUMN(group_distance, Float)                  \
  COLUMN(spawn_count, Int)                       \
  COLUMN(spawn_distance, Float)                  \
  COLUMN(zoom_value, Float)                      \
  COLUMN(fence_type, Enum<BattleFenceShapeType>) \
  COLUMN(fence_size, Vector2)                    \
  COLUMN(drop_supply, Bool)

// The timed spawn entries of the stage mode's battles: the rows of one `wave_group` (the chapter) are
// that chapter's wave list, in row order; `wave` identifies an entry within its list.
class StageWaveInfo final : public TableDb::TableClass<StageWaveInfo, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(StageWaveInfo, STAGE_WAVE_INFO_COLUMNS)
};

}  // namespace Ostrelvane::BGData
