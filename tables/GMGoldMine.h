#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define GM_GOLD_MINE_COLUMNS(COLUMN) \
  COLUMN(name, RowName)              \
  COLUMN(desc, String)               \
  COLUMN(chapter, Int)               \
  COLUMN(camera_size, Float)         \
  COLUMN(prefab_name, String)        \
  COLUMN(start_exp_count, Int)       \
  COLUMN(wave_end_time, Float)       \
  COLUMN(wave_group, Int)            \
  COLUMN(gold_reward, Int)           \
  COLUMN(extra_reward, Int)

// The gold mine chapters. Key: `chapter`; a player plays the chapter one above the stage
// progress. `prefab_name` is the level template and `camera_size` its zoom, `wave_end_time` the
// battle's length in seconds; a win pays `gold_reward` gold and, once the ad recharge is used,
// `extra_reward` gems. `name`, `desc`, `start_exp_count` and `wave_group` are carried, not used.
class GMGoldMine final : public TableDb::TableClass<GMGoldMine, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GMGoldMine, GM_GOLD_MINE_COLUMNS, TableDb::Id128{0x4c269bc33e69d191, 0x83d90c73c63b608e})
};

}  // namespace Ostrelvane::BGData
