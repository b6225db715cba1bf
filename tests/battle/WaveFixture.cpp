/*
 * Runs the wave schedule over a real level while recording what it reports. The recorder stands
 * between the schedule, the level manager and the world fixture's mode recorder: it notes calls,
 * passes many of them on, and hands the boss end to the schedule. SetUp builds the recorder before
 * the world is initialised with it. A test then calls StartLevel, fills the rows and calls Start.
 */
#include "tests/battle/WaveFixture.h"

#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/LevelItem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace BattleTest {

using namespace Ostrelvane;

void RecordingWaves::StartBossBattle(Character& boss, float hp) {
  bosses.push_back(&boss);
  _inner.StartBossBattle(boss, hp);
}

void RecordingWaves::EndBossBattle() {
  _inner.EndBossBattle();
  manager.EndBossBattle();
}

bool RecordingWaves::CheckPlayerDead() {
  // The cast gives null for a missing player too, so no player counts as a dead one.
  auto* player = dynamic_cast<Player*>(_world.player());
  return player == nullptr || player->IsDead();
}

void RecordingWaves::SetCameraZoomScale(float scale, float zoomSpeed, ZoomCallback callback) {
  // Noted before the guard, so a zoom that is not carried out still shows in zoomScales.
  zoomScales.push_back(scale);
  CameraController* camera = _world.camera();
  if (scale <= 0 || camera == nullptr) return;
  camera->StartZoomEffect(scale, zoomSpeed, [callback](Engine::Vector2 size) {
    if (callback) callback(size.x, size.y);
  });
}

void RecordingWaves::Result(bool win, float playTime) {
  verdicts.push_back({win, playTime});
  if (win) {
    // Set before the stop, so GetEndGame already answers true while StopWave runs.
    endGame = true;
    manager.StopWave();
  } else {
    manager.PasueWave();
  }
}

void WaveFixture::SetUp() {
  WorldFixture::SetUp();
  // A skip in the base SetUp returns from that method only; without this check the code below
  // would run on a world that may not be built.
  if (IsSkipped()) return;
  _sink = Engine::Log::AddSink(
      [count = _logLines](Engine::LogLevel, std::string_view category, std::string_view) {
        if (category == "wave") ++*count;
      });
  waves = std::make_unique<RecordingWaves>(*mode, model->enemy, *world);
  world->Initialize(&model->character, &model->skill, &model->vehicle, waves.get());
}

void WaveFixture::TearDown() {
  if (_sink >= 0) Engine::Log::RemoveSink(_sink);
  Engine::Time::SetTimeScale(1);
  // The recorder refers to the base fixture's mode, rows and world, so it goes first.
  waves.reset();
  WorldFixture::TearDown();
}

void WaveFixture::StartLevel() {
  Load("Level_Chapter01");
  world->StartLevel(false, 0);
  world->ClearEnemy();  // the props are targets too; the tests count enemies only
}

void WaveFixture::Start(float clearTime) {
  waves->manager.Initialize(world.get(), waves.get(), waves.get(), world.get(), world.get(), MapType::Normal);
  // GetWaveInfo hands out a copy, so rows must be in `waves` before Start.
  waves->manager.StartWave(world->levelItem(), clearTime);
}

Data::Wave::WaveInfo WaveFixture::Entry(int32_t wave, WaveType type, int32_t enemyId, float start,
                                        float end) {
  Data::Wave::WaveInfo info;
  info.waveGroup = 1;
  info.wave = wave;
  info.waveType = type;
  info.enemyId = enemyId;
  info.spawnStartTime = start;
  info.spawnEndTime = end;
  info.spawnType = EnemySpawnType::Random;
  info.groupCount = 1;
  info.groupDistance = 1;
  info.spawnCount = 1;
  info.spawnInterval = 1;
  info.spawnDistance = 9;
  return info;
}

}  // namespace BattleTest
