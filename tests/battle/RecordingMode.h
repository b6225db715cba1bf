/*
 * Lets battle tests run without a real level: calls that ask for rewards are answered from the
 * enemy and reward tables it was built with, and calls that report an event are stored in public
 * members for the test to read. Nothing is reset between calls, so the records grow for as long as
 * the object lives.
 */
#pragma once
// The game mode until it lands: rolls the real reward rows and records every report.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/ILevelManager.h"
#include "data/BattleReward.h"
#include "data/Enemy.h"

namespace BattleTest {

// Keeps references to both tables, so they must outlive it.
class RecordingMode final : public Ostrelvane::ILevelManager {
 public:
  RecordingMode(const Ostrelvane::Data::Enemy& enemy, const Ostrelvane::Data::BattleReward& rewards)
      : _enemy(enemy), _rewards(rewards) {}
  [[nodiscard]] GameModeType gameModeType() const override { return mode; }
  DropRewards GetRewards(int32_t enemyIdx) override {
    // Counted before the lookup, so a request for an unknown enemy, which gets an empty result,
    // counts too. A drop group that yields no pick is left out of the result.
    ++rewardCalls;
    DropRewards out;
    const Ostrelvane::Data::Enemy::EnemyInfo* info = _enemy.GetEnemyInfo(enemyIdx);
    if (info == nullptr) return out;
    for (int32_t group : info->RollDropGroups())
      if (const auto* pick = _rewards.Pick(group)) out.PushBack(pick);
    return out;
  }
  std::optional<Ostrelvane::Data::Reward> GetReward(int32_t rewardGroup) override {
    ++rewardCalls;
    // A group without a pick gives an empty optional, which tells "no reward" apart from a reward
    // of any value.
    if (const auto* pick = _rewards.Pick(rewardGroup)) return Ostrelvane::Data::Reward(*pick);
    return std::nullopt;
  }
  void AcquiredItem(RewardType rewardType, int32_t value) override {
    acquired.emplace_back(rewardType, value);
  }
  // Keeps the latest level for each skill; an earlier one is overwritten.
  void ObtainSkill(SkillType skillType, int32_t level) override { obtained[skillType] = level; }
  void AddKillEnemyCount() override { ++kills; }
  void StartBossBattle(Ostrelvane::Character& /*boss*/, float /*hp*/) override { ++bossStarts; }
  void EndBossBattle() override { ++bossEnds; }
  void ActiveBattleEffect(BattleEffectType type, const std::string& text) override {
    battleEffects.emplace_back(type, text);
  }
  void SetSoulCount(int32_t count) override { souls.push_back(count); }

  // Public, so that a test can change the mode before or during a battle.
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

}  // namespace BattleTest
