#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/flow/WaveInterfaces.h"
#include "data/Wave.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"
#include "tables/StageEnums.h"

namespace Ostrelvane {

class CameraController;
class ICameraManager;
class IPlayerManager;
class ISpawner;
class LevelItem;
class SpawnArea;

// The wave schedule of one battle: a clock on game time, the start of each entry when the clock
// reaches it, the spawns of its enemies outside the view, the alerts, the last boss fight and the
// verdict. Owned by the game mode; the faces it is given must outlive it. Its routines run in the
// scheduler's per-frame pass and are stopped when it is destroyed.
class WaveManager {
 public:
  static constexpr Engine::Vector3 BOSS_BATTLE_FENCE_VERTICAL_POSITION_OFFSET{0, 5, 0};

  WaveManager();
  ~WaveManager();
  WaveManager(const WaveManager&) = delete;
  WaveManager& operator=(const WaveManager&) = delete;

  void Initialize(ISpawner* spawner, IWaveData* waveData, IWaveHandler* waveHandler,
                  ICameraManager* cameraManager, IPlayerManager* playerManager, MapType mapType);
  // Nothing without a camera manager or a camera.
  void StartWave(LevelItem* level, float clearTime);
  // Pause, resume and end the schedule routine only; entries already running go on.
  void PasueWave();
  void ResumeWave();
  void StopWave();
  // A mid boss or boss died: the clock runs again and the player's clamp is released.
  void EndBossBattle();
  [[nodiscard]] float GetWaveTime() const noexcept { return _waveTime; }
  [[nodiscard]] bool bossBattle() const noexcept { return _bossBattle; }
  [[nodiscard]] float endWaveTime() const noexcept { return _endWaveTime; }
  [[nodiscard]] const std::vector<Data::Wave::WaveInfo>& waveInfo() const noexcept { return _waveInfo; }
  [[nodiscard]] Engine::Vector2 spawnRadius() const noexcept { return {_spawnRadiusX, _spawnRadiusY}; }

 private:
  Engine::Routine UpdateWave();
  Engine::Routine StartBossBattle(Data::Wave::WaveInfo info);
  Engine::Routine UpdateSpawn(Data::Wave::WaveInfo info);
  bool SpawnEnemy(const Data::Wave::WaveInfo& info, int32_t pointIndex);
  void SetScreen(Engine::Vector2 screenSize);
  void StopEntries();
  [[nodiscard]] CameraController* Camera() const;

  float _waveTime = 0;
  float _endWaveTime = 0;
  bool _bossBattle = false;
  LevelItem* _levelItem = nullptr;
  std::unique_ptr<SpawnArea> _spawnArea;
  ISpawner* _spawner = nullptr;
  IWaveData* _waveData = nullptr;
  IWaveHandler* _waveHandler = nullptr;
  ICameraManager* _cameraManager = nullptr;
  IPlayerManager* _playerManager = nullptr;
  MapType _mapType = MapType::Normal;
  float _spawnRadiusX = 0, _spawnRadiusY = 0;
  std::vector<Data::Wave::WaveInfo> _waveInfo;
  Engine::RoutineHandle _updateWaveCoroutine;
  std::map<int32_t, Engine::RoutineHandle> _spawnCoroutines;
  // Zoom callbacks hold it weakly: they may come after this manager is gone.
  std::shared_ptr<WaveManager*> _alive;
};

}  // namespace Ostrelvane
