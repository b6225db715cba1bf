#include "battle/flow/WaveManager.h"

#include "battle/flow/SpawnArea.h"

namespace Ostrelvane {

WaveManager::WaveManager() = default;

WaveManager::~WaveManager() {
  StopWave();
  StopEntries();
}

void WaveManager::Initialize(ISpawner* spawner, IWaveData* waveData, IWaveHandler* waveHandler,
                             ICameraManager* cameraManager, IPlayerManager* playerManager, MapType mapType) {
  _spawner = spawner;
  _waveData = waveData;
  _waveHandler = waveHandler;
  _cameraManager = cameraManager;
  _playerManager = playerManager;
  _mapType = mapType;
  _spawnCoroutines.clear();
  _waveInfo = waveData != nullptr ? waveData->GetWaveInfo() : std::vector<Data::Wave::WaveInfo>{};
}

void WaveManager::StartWave(LevelItem* level, float clearTime) {
  _levelItem = level;
  _endWaveTime = clearTime;
}

void WaveManager::PasueWave() {
  _updateWaveCoroutine.Pause();
}

void WaveManager::ResumeWave() {
  _updateWaveCoroutine.Resume();
}

void WaveManager::StopWave() {
  _updateWaveCoroutine.Stop();
}

void WaveManager::EndBossBattle() {
  _bossBattle = false;
}

void WaveManager::StopEntries() {
  for (auto& entry : _spawnCoroutines) entry.second.Stop();
}

}  // namespace Ostrelvane
