/*
 * Updates the members before looking for a row, so the getters hold the new values without one.
 */
#include "data/SaveData.h"

#include "tables/GameSaveData.h"

namespace Ostrelvane::Data {

void SaveData::SetProgressGame(GameModeType gameMode, int32_t level) {
  _gameMode = gameMode;
  _level = level;
  if (BGData::GameSaveData* row = BGData::GameSaveData::FindEntity()) {
    row->set_game_mode(gameMode);
    row->set_level(level);
  }
}

}  // namespace Ostrelvane::Data
