/*
 * Plays a battle's spawn schedule as cooperating routines that share the wave clock and the boss
 * flag. Initialize hands over the collaborators and the schedule, and StartWave then resets the
 * run and starts UpdateWave. Each frame UpdateWave advances the clock and starts the entries that
 * are due, either as routines of their own or as a single spawn. A last boss freezes the clock
 * until EndBossBattle clears the flag. Once the clock has run out, UpdateWave turns to reporting
 * the verdict.
 */
#include "battle/flow/WaveManager.h"

#include <algorithm>
#include <cmath>

#include "battle/characters/BattleInterfaces.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/SpawnArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {

constexpr const char* LOG = "wave";
constexpr const char* WAVE_ALERT = "battle_001";
constexpr const char* BOSS_ALERT = "battle_002";
constexpr float ZOOM_SPEED = 0.4f;

// For these types a burst makes one spawn call per listed point, so an entry without points spawns
// nothing.
bool HasPoints(EnemySpawnType type) {
  return type == EnemySpawnType::Point || type == EnemySpawnType::Side;
}

}  // namespace

WaveManager::WaveManager() : _alive(std::make_shared<WaveManager*>(this)) {}

// Both stops are needed: the routines reach their state through this object, and StopWave leaves
// the entry routines running.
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

CameraController* WaveManager::Camera() const {
  Engine::GameObject* go = _cameraManager != nullptr ? _cameraManager->cameraController() : nullptr;
  return go != nullptr ? go->GetComponent<CameraController>() : nullptr;
}

void WaveManager::StartWave(LevelItem* level, float clearTime) {
  CameraController* camera = Camera();
  // The routines use these pointers without checking them again, so a run must not start with one
  // missing. The level may be null: the spawn area then gets default bounds.
  if (camera == nullptr || _spawner == nullptr || _waveData == nullptr || _waveHandler == nullptr ||
      _playerManager == nullptr) {
    Engine::Log::Error(LOG, "the schedule cannot start without its camera, spawner, data and handler");
    return;
  }
  StopWave();
  StopEntries();
  _waveTime = 0;
  SetScreen(camera->screenSize());
  _levelItem = level;
  _endWaveTime = clearTime;
  _bossBattle = false;
  // The keys of this map record which waves have started, so it must be empty for a new run to
  // launch them.
  _spawnCoroutines.clear();
  _spawnArea = std::make_unique<SpawnArea>(level != nullptr ? level->GetSpawnBound() : Engine::Bounds{},
                                           camera->mainCamera());
  _updateWaveCoroutine = Engine::StartRoutine(UpdateWave());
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

// Lets UpdateWave go on: its clock runs again if it is short of the end time, otherwise a living
// player is reported as the winner. StartBossBattle also calls this when no boss can appear.
void WaveManager::EndBossBattle() {
  _bossBattle = false;
  if (_playerManager != nullptr) _playerManager->SetClamp({}, {}, BattleFenceShapeType::None, false);
}

// The stopped handles stay in the map, so UpdateWave still counts their waves as started and does
// not launch them again.
void WaveManager::StopEntries() {
  for (auto& entry : _spawnCoroutines) entry.second.Stop();
}

void WaveManager::SetScreen(Engine::Vector2 screenSize) {
  _spawnRadiusX = screenSize.x;
  _spawnRadiusY = screenSize.y;
}

Engine::Routine WaveManager::UpdateWave() {
  // An empty schedule still runs its clock, so the battle ends at the clear time.
  if (_waveInfo.empty()) Engine::Log::Warning(LOG, "no waves: only the clock runs");
  while (_waveTime < _endWaveTime) {
    // A death does not end this routine: the loss is reported again on each frame until the
    // handler stops the schedule or the clock runs out.
    if (_waveHandler->CheckPlayerDead()) _waveHandler->Result(false, std::trunc(_waveTime));
    if (!_bossBattle) {
      _waveTime += Engine::Time::deltaTime();
      _waveHandler->UpdateWaveTime(_waveTime);
      // The index moves on inside the body, because erasing the last boss shifts the following
      // entry into the current slot.
      for (size_t i = 0; i < _waveInfo.size();) {
        const Data::Wave::WaveInfo& entry = _waveInfo[i];
        // Started waves are looked up by wave number, so of several entries with the same number
        // only the first to come due is launched.
        if (entry.spawnStartTime > _waveTime || _spawnCoroutines.count(entry.wave) != 0) {
          ++i;
          continue;
        }
        if (entry.waveType == WaveType::LastBoss) {
          StopEntries();
          // Copied first, since the erase below invalidates the reference to the entry.
          const Data::Wave::WaveInfo boss = entry;
          _waveInfo.erase(_waveInfo.begin() + static_cast<std::ptrdiff_t>(i));
          // The clock jumps to the end of the boss's window: an entry from 600 to 660 that starts
          // at 600.02 sets it to 660. If the clear time is 660 too, the outer loop ends after this
          // pass and the fight is decided below.
          _waveTime = boss.spawnEndTime;
          // Set before the fight's first step, which may end it at once.
          _bossBattle = true;
          _spawnCoroutines[boss.wave] = Engine::StartRoutine(StartBossBattle(boss));
          continue;
        }
        if (entry.waveType == WaveType::Boss) {
          // Spawns once; a missing row ends only this entry, and the schedule goes on.
          _spawnCoroutines[entry.wave] = Engine::RoutineHandle{};
          (void)SpawnEnemy(entry, 0);
        } else {
          _spawnCoroutines[entry.wave] = Engine::StartRoutine(UpdateSpawn(entry));
        }
        ++i;
      }
    }
    co_await Engine::Wait::NextFrame();
  }
  // The clock has run out. The verdict is repeated each frame until the handler says that the game
  // has ended.
  while (true) {
    if (_waveHandler->GetEndGame()) co_return;
    const bool dead = _waveHandler->CheckPlayerDead();
    if (dead || !_bossBattle) {
      _waveHandler->Result(!dead, std::trunc(_waveTime));
      co_await Engine::Wait::NextFrame();
      continue;
    }
    // The last boss and the player both live: whichever side falls first decides.
    while (true) {
      // Read before the wait, so a player already dead loses even if the boss falls during that
      // frame, while a boss falling first gives a win.
      const bool deadBefore = _waveHandler->CheckPlayerDead();
      co_await Engine::Wait::NextFrame();
      if (deadBefore || !_bossBattle) {
        _waveHandler->Result(!deadBefore, std::trunc(_waveTime));
        co_await Engine::Wait::NextFrame();
        break;
      }
    }
  }
}

// Takes the entry by value because the routine outlives the caller's copy. The enemy row is held
// by pointer across both waits, so the mode's list must keep it in place.
Engine::Routine WaveManager::StartBossBattle(Data::Wave::WaveInfo info) {
  const Data::Enemy::EnemyInfo* row = _waveData->GetEnemyInfo(info.enemyId);
  if (row == nullptr) {
    // No boss can come, so its fight ends here rather than stopping the clock for good.
    Engine::Log::Warning(LOG, "last boss wave {}: no enemy row {}", info.wave, info.enemyId);
    EndBossBattle();
    co_return;
  }
  _waveHandler->ShowBattleAlert(BOSS_ALERT);
  co_await Engine::Wait::Seconds(Table::Constraints::BATTLE_ALERT_DURATION);
  // Sampled before the spawn effect's wait, so the boss appears relative to where the player stood
  // then: a player at (2, 3) gives (2, 8).
  const Engine::Vector3 player = _playerManager->GetPlayerPosition();
  const Engine::Vector3 position{player.x + BOSS_BATTLE_FENCE_VERTICAL_POSITION_OFFSET.x,
                                 player.y + BOSS_BATTLE_FENCE_VERTICAL_POSITION_OFFSET.y, 0};
  co_await Engine::Wait::Seconds(Table::Constraints::BOSS_SPAWN_EFFECT_DURATION);
  if (_spawner->SpawnEnemy(info.waveGroup, info.wave, position, *row, 0) == nullptr) {
    Engine::Log::Warning(LOG, "last boss wave {}: the spawn was refused", info.wave);
    EndBossBattle();
  }
}

Engine::Routine WaveManager::UpdateSpawn(Data::Wave::WaveInfo info) {
  if (info.zoomValue > 0) {
    CameraController* camera = Camera();
    // The target is relative to the present view: a size of 5 with a zoom of 1.2 asks for 6.
    // Without a camera the 0 asks for no zoom.
    const float scale = camera != nullptr ? camera->orthographicSize() * info.zoomValue : 0;
    // The zoom may settle after this manager is gone.
    std::weak_ptr<WaveManager*> alive = _alive;
    _waveHandler->SetCameraZoomScale(scale, ZOOM_SPEED, [alive](float x, float y) {
      if (auto self = alive.lock()) (*self)->SetScreen({x, y});
    });
  }
  _waveHandler->SetWaveCount(info.wave);
  if (info.waveType == WaveType::WaveWarning || info.waveType == WaveType::WaveWarningZoom) {
    _waveHandler->ShowBattleAlert(WAVE_ALERT);
    co_await Engine::Wait::Seconds(Table::Constraints::BATTLE_ALERT_DURATION);
  }
  const bool points = HasPoints(info.spawnType);
  if (points && info.spawnPoints.empty()) co_return;
  // The end time is checked between passes, so a pass that has begun finishes its bursts. With 3
  // points and a count of 2, a pass makes 3 calls, waits, makes 3 more and waits again.
  while (_waveTime < info.spawnEndTime) {
    if (points) {
      for (int32_t burst = 0; burst < info.spawnCount; ++burst) {
        for (size_t p = 0; p < info.spawnPoints.size(); ++p)
          if (!SpawnEnemy(info, static_cast<int32_t>(p))) co_return;
        co_await Engine::Wait::Seconds(info.spawnInterval);
      }
    } else {
      for (int32_t call = 0; call < info.spawnCount; ++call)
        if (!SpawnEnemy(info, call)) co_return;
      co_await Engine::Wait::Seconds(info.spawnInterval);
    }
    // With a count of 0 the point branch never waits, and this keeps the loop from spinning
    // without giving up the frame.
    co_await Engine::Wait::NextFrame();
  }
}

// False means that the enemy row is missing, which ends the calling entry. A group member that
// finds no position is merely skipped, so a group of 4 may yield 3 enemies and still return true.
// A group count of 0 or below spawns one.
bool WaveManager::SpawnEnemy(const Data::Wave::WaveInfo& info, int32_t /*pointIndex*/) {
  const Data::Enemy::EnemyInfo* row = _waveData->GetEnemyInfo(info.enemyId);
  if (row == nullptr) {
    Engine::Log::Warning(LOG, "wave {}: no enemy row {}, its spawns end", info.wave, info.enemyId);
    return false;
  }
  for (int32_t i = 0; i < std::max(1, info.groupCount); ++i) {
    const Engine::Vector3 player = _playerManager->GetPlayerPosition();
    Engine::Vector2 position;
    if (_spawnArea == nullptr ||
        !_spawnArea->TryGetNavmeshSpawnPosition({player.x, player.y}, info.spawnDistance, position))
      continue;
    _spawner->SpawnEnemy(info.waveGroup, info.wave, {position.x, position.y, 0}, *row, info.groupDistance);
  }
  return true;
}

}  // namespace Ostrelvane
