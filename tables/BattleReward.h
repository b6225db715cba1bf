#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/RewardType.h"

namespace Ostrelvane::BGData {

#define BATTLE_REWARD_COLUMNS(COLUMN)   \
  COLUMN(name, RowName)                 \
  COLUMN(reward_group, Int)             \
  COLUMN(reward_type, Enum<RewardType>) \
  COLUMN(rarity, Int)                   \
  COLUMN(reward_idx, Int)               \
  COLUMN(reward_count, Int)             \
  COLUMN(reward_icon, String)

// Groups of weighted rewards from which battle drops, patrol rewards and random scrolls are drawn: the
// rows of one `reward_group`, in row order, with their `rarity` as weights. Group 1 is the random scrolls.
class BattleReward final : public TableDb::TableClass<BattleReward, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(BattleReward, BATTLE_REWARD_COLUMNS)
};

}  // namespace Ostrelvane::BGData
