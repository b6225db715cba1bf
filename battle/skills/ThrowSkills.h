#pragma once
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "platform/engine/Object.h"

namespace Ostrelvane {

class BoundProjectile;
class Projectile;
class SnakeMovingProjectile;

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
  // The nearest target on screen however far, else a random point within the attack range.
  [[nodiscard]] Engine::Vector3 NearestOrRandomAim() const;
  // A use that would otherwise never end ends a life time after it began.
  void EndAfterLife();

  std::vector<Engine::Ref<BoundProjectile>> _projectiles;
};

// Throws one bouncing shot per use at the nearest enemy on screen; a level-up while one flies adds
// one more, up to attackPerCount, and gives them all the new row.
class BoundSkill : public BoundThrowSkill {
 public:
  ~BoundSkill() override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
};

// A bound skill whose awakening swaps the thrown drills for one snaking drill that stays.
class DrillSkill : public BoundThrowSkill {
 public:
  static constexpr int32_t DRILL_SOUND = 121;

  ~DrillSkill() override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;

  [[nodiscard]] SnakeMovingProjectile* drillAwake() const { return _drillAwake.Get(); }

 private:
  Engine::Ref<SnakeMovingProjectile> _drillAwake;
};

// Throws attackPerCount balls near the nearest enemy; awakened, each hit splits a ball into
// attackPerCount shorter-lived ones spread evenly round the hit, until the count runs out.
class ElectricBallSkill : public BoundThrowSkill {
 public:
  static constexpr const char* AWAKE_NAME = "ElectricBallAwake";
  static constexpr float AIM_SPREAD = 3;
  static constexpr float SPLIT_DISTANCE = 5;

  ~ElectricBallSkill() override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  BoundProjectile* SpawnProjectile(Engine::Vector3 position, int32_t destroyCount);
  // An awakened ball's hit: the split.
  void Hit(Engine::Vector3 startPosition, int32_t destroyCount);

 private:
  Engine::Vector3 _aim{};
  AliveMark _alive;  // held weakly by the balls' callbacks
};

// Swings one blade along the player's moving direction, flipped the other way each swing.
class BatSkill : public ActiveSkill {
 public:
  ~BatSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void SetSize() override;
  void Reset() override;

  [[nodiscard]] Projectile* projectile() const { return _projectile.Get(); }
  [[nodiscard]] int32_t attackIndex() const noexcept { return _attackIndex; }

 private:
  Engine::Ref<Projectile> _projectile;
  int32_t _attackIndex = 0;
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
