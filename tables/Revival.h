#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define REVIVAL_COLUMNS(COLUMN)              \
  COLUMN(name, RowName)                      \
  COLUMN(gamemode, Enum<GameModeType>)       \
  COLUMN(ad_revival, Bool)                   \
  COLUMN(ad_revival_daily_count, Int)        \
  COLUMN(cost_type_1, Enum<RevivalCostType>) \
  COLUMN(cost_value_1, Int)                  \
  COLUMN(cost_type_2, Enum<RevivalCostType>) \
  COLUMN(cost_value_2, Int)                  \
  COLUMN(cost_type_3, Enum<RevivalCostType>) \
  COLUMN(cost_value_3, Int)                  \
  COLUMN(revival_count_per_game, Int)

// Per game mode, whether and how the player may revive after dying in battle. Key: `gamemode`.
class Revival final : public TableDb::TableClass<Revival, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(Revival, REVIVAL_COLUMNS)
};

}  // namespace Ostrelvane::BGData
