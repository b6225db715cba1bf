#pragma once
#include <vector>

#include "battle/skills/ActiveSkill.h"
#include "platform/engine/Object.h"

namespace Ostrelvane {

class BoundProjectile;

// The skills that throw bouncing projectiles of the row's template from the player toward enemies;
// the projectiles fly, bounce and deal their damage themselves.
class BoundThrowSkill : public ActiveSkill {
 public:
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;

  [[nodiscard]] std::vector<BoundProjectile*> projectiles() const;

 protected:
  // One projectile from `start` toward `aim` (not normalised), gone after `life` seconds; null when
  // the pool gives none.
  BoundProjectile* Throw(Engine::Vector3 start, Engine::Vector3 aim, int32_t destroyCount, float life);
  [[nodiscard]] bool Awakened() const;

  std::vector<Engine::Ref<BoundProjectile>> _projectiles;
};

// Throws `attackPerCount` saws `attackPerInterval` apart at its target, or at a random point near
// the player; the last saw's life brings the stop.
class BuzzSawSkill : public BoundThrowSkill {
 public:
  static constexpr float RANDOM_AIM = 5;

  ~BuzzSawSkill() override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Reset() override;

  void ShootBuzzSaw();

 private:
  Engine::Routine ThrowRoutine();

  Engine::RoutineHandle _lifeHandle;
};

}  // namespace Ostrelvane
