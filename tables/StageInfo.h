/*
 * Declares the chapter rows of the stage mode as a read-only table class. The chapter number ties
 * the tables together: StageWaveInfo lists a chapter's waves under the same number as wave_group,
 * and HighestStageProgress takes the largest chapter found here plus one, so adding chapter 31
 * after 30 raises that result from 31 to 32.
 */
#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

// The chapter column carries a fixed id, while the other columns have theirs derived from their
// names, so renaming one of those changes its id. The plain sweep columns pair each scroll or
// equip group with a rate, the fast ones with a count. The four groups refer to
// BattleReward.reward_group, with 0 for none.
#define STAGE_INFO_COLUMNS(COLUMN)                                             \
  COLUMN(name, RowName)                                                        \
  COLUMN(chapter, Int, TableDb::Id128{0x430b2a6be86965c3, 0x8b778afec83658b5}) \
  COLUMN(camera_size, Float)                                                   \
  COLUMN(map_type, Enum<MapType>)                                              \
  COLUMN(prefab_name, String)                                                  \
  COLUMN(wave_end_time, Int)                                                   \
  COLUMN(box_reward_group, Int)                                                \
  COLUMN(sweep_gold, Int)                                                      \
  COLUMN(sweep_exp, Int)                                                       \
  COLUMN(sweep_scroll_rate, Int)                                               \
  COLUMN(sweep_scroll_group, Int)                                              \
  COLUMN(sweep_equip_rate, Int)                                                \
  COLUMN(sweep_equip_group, Int)                                               \
  COLUMN(fast_sweep_gold, Int)                                                 \
  COLUMN(fast_sweep_exp, Int)                                                  \
  COLUMN(fast_sweep_scroll_count, Int)                                         \
  COLUMN(fast_sweep_scroll_group, Int)                                         \
  COLUMN(fast_sweep_equip_count, Int)                                          \
  COLUMN(fast_sweep_equip_group, Int)                                          \
  COLUMN(desc, String)                                                         \
  COLUMN(map_icon, String)                                                     \
  COLUMN(map_cha_icon, String)                                                 \
  COLUMN(battle_exp, Int)                                                      \
  COLUMN(battle_soul, Int)                                                     \
  COLUMN(start_exp_count, Int)

// One row per chapter of the stage mode: its map, battle length, start bonus and result and patrol
// rewards. Key: `chapter` (the first row of a chapter wins). Lengths in world units, times in seconds.
class StageInfo final : public TableDb::TableClass<StageInfo, TableDb::Access::ReadOnly> {
  // The table's id is fixed as well, so it does not follow from the class name.
  TABLEDB_TABLE(StageInfo, STAGE_INFO_COLUMNS, TableDb::Id128{0x454eb8783f63c5aa, 0x9875e0c6b87a85b4})
};

}  // namespace Ostrelvane::BGData
