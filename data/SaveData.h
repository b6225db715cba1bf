#pragma once
#include <cstdint>

#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

// The hand-over from the lobby to the battle scene: the mode and level to start, mirrored into
// the first GameSaveData row. Saving the whole table database to a file is deliberately not
// offered: a file in the user's data folder must never replace prices and rewards.
class SaveData {
 public:
  void Initialize() {}
  // Stores both, and writes them into the first GameSaveData row when the table has one.
  void SetProgressGame(GameModeType gameMode, int32_t level);
  void Clear() { SetProgressGame(GameModeType::None, 0); }
  [[nodiscard]] GameModeType gameMode() const noexcept { return _gameMode; }
  [[nodiscard]] int32_t level() const noexcept { return _level; }

 private:
  GameModeType _gameMode = GameModeType::None;
  int32_t _level = 0;
};

}  // namespace Ostrelvane::Data
