#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/FixedList.h"
#include "data/Enemy.h"
#include "data/Reward.h"
#include "tables/BattleEffectType.h"
#include "tables/BattleEnums.h"
#include "tables/RewardType.h"
#include "tables/SkillType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane {

class Character;

// The game mode as the level manager reports to it: rewards, kills, souls, pickups and bosses.
class ILevelManager {
 public:
  // The rewards one kill drops, one per slot that landed: rows of the reward table, which stay
  // while the battle's tables do. Kept in place, since every kill asks.
  using DropRewards = Util::FixedList<const Data::Reward*, Data::Enemy::DROP_SLOTS>;

  virtual ~ILevelManager() = default;
  [[nodiscard]] virtual GameModeType gameModeType() const = 0;
  // The rewards an enemy's drop slots give this time; empty for a missing row.
  [[nodiscard]] virtual DropRewards GetRewards(int32_t enemyIdx) = 0;
  // One reward of a prop's reward group, or none.
  [[nodiscard]] virtual std::optional<Data::Reward> GetReward(int32_t rewardGroup) = 0;
  // The player holds this skill at this level (its weapon at the level's start).
  virtual void ObtainSkill(SkillType skillType, int32_t level) = 0;
  virtual void AcquiredItem(RewardType rewardType, int32_t value) = 0;
  virtual void AddKillEnemyCount() = 0;
  virtual void StartBossBattle(Character& boss, float hp) = 0;
  virtual void EndBossBattle() = 0;
  // Shows a battle-wide effect on the top bar with its text (the chaos blade's soul counter).
  virtual void ActiveBattleEffect(BattleEffectType type, const std::string& text) = 0;
  virtual void SetSoulCount(int32_t count) = 0;
};

}  // namespace Ostrelvane
