#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::BGData {

#define GAME_SAVE_DATA_COLUMNS(COLUMN)  \
  COLUMN(name, RowName)                 \
  COLUMN(game_mode, Enum<GameModeType>) \
  COLUMN(level, Int)

// The game-start row: the first row takes the mode and level of each battle the lobby starts.
// It is the one table the game writes while it runs, and nothing reads it back; every start of
// the app begins with the authored row.
class GameSaveData final : public TableDb::TableClass<GameSaveData, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(GameSaveData, GAME_SAVE_DATA_COLUMNS, TableDb::Id128{0x4a3f7bfa55c3de71, 0x9889a59765fba4b4})
};

}  // namespace Ostrelvane::BGData
