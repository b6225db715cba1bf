#pragma once
// The wave schedule over the real chapter level, player, camera and enemy rows: a recorder of the
// game mode's wave faces that answers as the mode does (a loss pauses the schedule, a win ends
// the game and stops it) and forwards the level manager's boss end to the schedule.
#include <string>
#include <vector>

#include "battle/flow/WaveInterfaces.h"
#include "battle/flow/WaveManager.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {

class RecordingWaves final : public Ostrelvane::ILevelManager,
                             public Ostrelvane::IWaveData,
                             public Ostrelvane::IWaveHandler {
 public:
  struct Verdict {
    bool win = false;
    float playTime = 0;
  };

  RecordingWaves(RecordingMode& inner, const Ostrelvane::Data::Enemy& enemy, Ostrelvane::LevelManager& world)
      : _inner(inner), _enemy(enemy), _world(world) {}

  // ILevelManager: the recorder of the world fixture, except the boss end.
  [[nodiscard]] GameModeType gameModeType() const override { return _inner.gameModeType(); }
  DropRewards GetRewards(int32_t enemyIdx) override { return _inner.GetRewards(enemyIdx); }
  std::optional<Ostrelvane::Data::Reward> GetReward(int32_t group) override {
    return _inner.GetReward(group);
  }
  void ObtainSkill(SkillType type, int32_t level) override { _inner.ObtainSkill(type, level); }
  void AcquiredItem(RewardType type, int32_t value) override { _inner.AcquiredItem(type, value); }
  void AddKillEnemyCount() override { _inner.AddKillEnemyCount(); }
  void StartBossBattle(Ostrelvane::Character& boss, float hp) override;
  void EndBossBattle() override;
  void ActiveBattleEffect(BattleEffectType type, const std::string& text) override {
    _inner.ActiveBattleEffect(type, text);
  }
  void SetSoulCount(int32_t count) override { _inner.SetSoulCount(count); }

  // IWaveData
  std::vector<Ostrelvane::Data::Wave::WaveInfo> GetWaveInfo() override { return waves; }
  const Ostrelvane::Data::Enemy::EnemyInfo* GetEnemyInfo(int32_t idx) override {
    return _enemy.GetEnemyInfo(idx);
  }

  // IWaveHandler
  bool CheckPlayerDead() override;
  void SetCameraZoomScale(float scale, float zoomSpeed, ZoomCallback callback) override;
  void ShowBombEffect(bool force) override { _world.ShowBombEffect(force); }
  bool GetEndGame() override { return endGame; }
  bool GetTakeVehicle() override { return false; }
  void ShowBattleAlert(const std::string& alertText) override { alerts.push_back(alertText); }
  void UpdateWaveTime(float time) override { lastWaveTime = time; }
  void SetWaveCount(int32_t wave) override { waveCounts.push_back(wave); }
  void Result(bool win, float playTime) override;

  Ostrelvane::WaveManager manager;
  std::vector<Ostrelvane::Data::Wave::WaveInfo> waves;
  std::vector<std::string> alerts;
  std::vector<int32_t> waveCounts;
  std::vector<Verdict> verdicts;
  std::vector<float> zoomScales;
  std::vector<Ostrelvane::Character*> bosses;
  float lastWaveTime = -1;
  bool endGame = false;

 private:
  RecordingMode& _inner;
  const Ostrelvane::Data::Enemy& _enemy;
  Ostrelvane::LevelManager& _world;
};

class WaveFixture : public WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Chapter 1 with the player at the origin; the level manager reports to the recorder.
  void StartLevel();
  // Initialises the schedule with `waves.waves` and starts it.
  void Start(float clearTime);
  // A wave entry of a real enemy row; the rest as the chapter rows have them.
  [[nodiscard]] static Ostrelvane::Data::Wave::WaveInfo Entry(int32_t wave, WaveType type, int32_t enemyId,
                                                              float start, float end);
  // The enemies on the level now (active instances of the shared enemy template).
  [[nodiscard]] std::vector<Engine::GameObject*> Enemies() { return Active("Enemy"); }
  [[nodiscard]] int LogLines() const { return *_logLines; }

  std::unique_ptr<RecordingWaves> waves;

 private:
  std::shared_ptr<int> _logLines = std::make_shared<int>(0);
  int32_t _sink = -1;
};

}  // namespace BattleTest
