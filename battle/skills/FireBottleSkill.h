#pragma once
#include <cstdint>
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class ParabolaProjectile;

// Lobs a volley of bottles from the partner onto an ellipse around the player. A bottle's burst
// hurts everything in range; awakened, it leaves a floor that hurts what stands on it every
// interval for the skill's life and clears the enemies' poison floors it touches.
class FireBottleSkill : public ActiveSkill {
 public:
  static constexpr const char* FLOOR_PATH_NAME = "PoisionMineFloor";
  static constexpr Engine::Vector3 RADIUS_OFFSET{1.4f, 0.8f, 0};
  static constexpr Engine::Vector3 POSITION_OFFSET{0, -0.3f, 0};
  static constexpr int32_t BURST_SOUND = 110;
  static constexpr int32_t CREEP_LEVEL = 6;
  static constexpr float CREEP_SPEED = 0.3f;

  ~FireBottleSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Reset() override;

  // The landing point of bottle `index` of `count` for a use's random offset (whole degrees taken
  // twice, as radians).
  [[nodiscard]] Engine::Vector3 LandingPoint(int32_t index, int32_t count, int32_t randomAngle) const;
  [[nodiscard]] std::vector<ParabolaProjectile*> fireBottles() const;
  [[nodiscard]] ObjectPooler* floorPooler() const { return _floorPooler.Get(); }
  // The random offset of the latest use.
  [[nodiscard]] int32_t randomAngle() const noexcept { return _randomAngle; }
  // Floors still running their routine.
  [[nodiscard]] int32_t liveFloors() const noexcept { return _liveFloors; }

 private:
  Engine::Routine UseRoutine();
  void CreateFireBottle(int32_t index, int32_t attackPerCount, int32_t randomAngle);
  void OnHit(Engine::Vector3 position);
  Engine::Routine Damage(Engine::Ref<Engine::GameObject> floor);
  [[nodiscard]] bool Awakened() const;

  Engine::Ref<ObjectPooler> _floorPooler;
  std::vector<Engine::Ref<ParabolaProjectile>> _fireBottles;
  Engine::RoutineHandle _damageCoroutine;
  std::vector<Engine::RoutineHandle> _floorRoutines;
  int32_t _randomAngle = 0;
  int32_t _liveFloors = 0;
  AliveMark _alive;  // held weakly by the bottles' callbacks
};

}  // namespace Ostrelvane
