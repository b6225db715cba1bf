#pragma once
#include "base/AliveMark.h"
#include "battle/skills/SpecialSkill.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

// The special skill: a dragon silhouette sweeps up across the screen over the player, then
// missiles rain on random points around the player, each exploding with an area hit; when the
// rain is over the player's special-skill end plays.
class MeteorSkill : public SpecialSkill {
 public:
  static constexpr const char* DRAGON = "MeteorDragon";
  static constexpr float DRAGON_OFFSET = 20;
  static constexpr float SWEEP_SECONDS = 1.5f;
  static constexpr float MISSILE_HEIGHT = 10;
  static constexpr float END_DELAY = 0.5f;
  static constexpr int32_t POOL_SIZE = 20;

  ~MeteorSkill() override;
  void Initialize(const Data::Skill::SpecialSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void Reset() override;

  [[nodiscard]] Engine::GameObject* dragonShadow() const { return _dragonShadow.Get(); }
  [[nodiscard]] ObjectPooler* missilePool() const { return _missilePool.Get(); }
  [[nodiscard]] ObjectPooler* bombPool() const { return _bombPool.Get(); }

 private:
  Engine::Routine UseSkillRoutine();
  // Sweeps the silhouette from below the point to above it.
  Engine::Routine MoveDragon(Engine::Vector3 position);
  Engine::Routine DropMissile();
  void CreateMissile(Engine::Vector3 targetPosition);
  void OnHit(Engine::Vector3 position);

  Engine::Ref<Engine::GameObject> _dragonShadow;
  Engine::Ref<ObjectPooler> _bombPool;
  Engine::Ref<ObjectPooler> _missilePool;
  AliveMark _alive;  // held weakly by the missiles' callbacks
};

}  // namespace Ostrelvane
