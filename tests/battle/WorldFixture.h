#pragma once
// The battle world over the real pack and templates: the level manager with its level, player and
// camera, answered upward by a recorder of the game mode over the real reward rows.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/ILevelManager.h"
#include "battle/flow/LevelManager.h"
#include "data/BattleReward.h"
#include "data/Enemy.h"
#include "platform/render/RenderSystem.h"
#include "tests/battle/BattleFixture.h"

namespace BattleTest {

// The game mode until it lands: rolls the real reward rows and records every report.
class RecordingMode final : public Ostrelvane::ILevelManager {
 public:
  RecordingMode(const Ostrelvane::Data::Enemy& enemy, const Ostrelvane::Data::BattleReward& rewards)
      : _enemy(enemy), _rewards(rewards) {}
  [[nodiscard]] GameModeType gameModeType() const override { return mode; }
  std::vector<Ostrelvane::Data::Reward> GetRewards(int32_t enemyIdx) override;
  std::optional<Ostrelvane::Data::Reward> GetReward(int32_t rewardGroup) override;
  void AcquiredItem(RewardType rewardType, int32_t value) override {
    acquired.emplace_back(rewardType, value);
  }
  void ObtainSkill(SkillType skillType, int32_t level) override { obtained[skillType] = level; }
  void AddKillEnemyCount() override { ++kills; }
  void StartBossBattle(Ostrelvane::Character& /*boss*/, float /*hp*/) override { ++bossStarts; }
  void EndBossBattle() override { ++bossEnds; }
  void ActiveBattleEffect(BattleEffectType type, const std::string& text) override {
    battleEffects.emplace_back(type, text);
  }
  void SetSoulCount(int32_t count) override { souls.push_back(count); }

  GameModeType mode = GameModeType::Stage;
  std::vector<std::pair<RewardType, int32_t>> acquired;
  std::vector<int32_t> souls;
  std::map<SkillType, int32_t> obtained;
  std::vector<std::pair<BattleEffectType, std::string>> battleEffects;
  int kills = 0, bossStarts = 0, bossEnds = 0, rewardCalls = 0;

 private:
  const Ostrelvane::Data::Enemy& _enemy;
  const Ostrelvane::Data::BattleReward& _rewards;
};

class WorldFixture : public BattleFixture {
 protected:
  WorldFixture() : BattleFixture() {}
  void SetUp() override;
  void TearDown() override;
  // Loads a level with its player and camera, as the mode's level setup does.
  void Load(const std::string& level, float cameraSize = 1);
  // Puts the player there at once (body and transform).
  void Teleport(Engine::Vector3 at);
  [[nodiscard]] Ostrelvane::Character& Player() { return *world->player(); }
  // The active instances lent from the level manager's pool of that template.
  [[nodiscard]] std::vector<Engine::GameObject*> Active(const std::string& poolName);
  void Kill(Ostrelvane::Character& c);

  // Set before SetUp for a real window (under a display); else headless.
  bool windowed = false;
  // Headless: nothing draws, but visibility (screen targets) is computed as in the game.
  std::unique_ptr<Render::RenderSystem> render;
  Ostrelvane::Data::BattleReward rewards;
  std::unique_ptr<RecordingMode> mode;
};

}  // namespace BattleTest
