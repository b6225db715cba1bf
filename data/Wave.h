#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

// The spawn schedules of the stage, challenge and gold-mine modes: the rows of a mode's wave
// table with one `wave_group` form one schedule, in row order. The battle copies a schedule
// before it consumes it; the stored lists never change.
class Wave {
 public:
  class WaveInfo {
   public:
    int32_t waveGroup = 0;
    int32_t wave = 0;
    WaveType waveType = WaveType::Spawn;
    EnemyGrade spawnEnemyGrade = EnemyGrade::Normal;  // no column fills it
    int32_t enemyId = 0;
    float spawnStartTime = 0;
    float spawnEndTime = 0;
    EnemySpawnType spawnType = EnemySpawnType::None;
    int32_t groupCount = 0;
    float groupDistance = 0;
    int32_t spawnCount = 0;
    float spawnInterval = 0;
    float spawnDistance = 0;
    float zoomValue = 0;
    BattleFenceShapeType fenceType = BattleFenceShapeType::None;
    Engine::Vector2 fenceSize{};
    bool dropSupply = false;
    std::vector<int32_t> spawnPoints;
  };
  using Groups = std::map<int32_t, std::vector<WaveInfo>>;

  // After it, exactly the keys Stage, Challenge and GoldMine exist, each possibly empty.
  void Initialize();
  // The stored list of that mode and group, or null.
  [[nodiscard]] const std::vector<WaveInfo>* GetWaveInfos(GameModeType gameMode,
                                                          int32_t waveGroup) const noexcept;
  // The group's first entry with that wave number, or null.
  [[nodiscard]] const WaveInfo* GetWaveInfo(GameModeType gameMode, int32_t waveGroup,
                                            int32_t wave) const noexcept;
  [[nodiscard]] const std::map<GameModeType, Groups>& waveInfo() const noexcept { return _waveInfos; }

 private:
  std::map<GameModeType, Groups> _waveInfos;
};

}  // namespace Ostrelvane::Data
