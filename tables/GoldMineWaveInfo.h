#pragma once
#include "tables/ChallengeWaveInfo.h"

namespace Ostrelvane::BGData {

// The spawn entries of the gold mine battles, with the columns of ChallengeWaveInfo. Every
// gold mine battle plays the list of `wave_group` 1; `enemy_id` names a GoldMineEnemies row.
class GoldMineWaveInfo final : public TableDb::TableClass<GoldMineWaveInfo, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GoldMineWaveInfo, MODE_WAVE_COLUMNS, TableDb::Id128{0x40b81e1d16a04c32, 0x061a9da3577780b1})

  // The one list that gold mine battles play.
  static constexpr int32_t PLAYED_GROUP = 1;
};

}  // namespace Ostrelvane::BGData
