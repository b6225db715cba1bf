#pragma once
#include <functional>
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/PoolableObject.h"
#include "battle/skills/ProjectileKinds.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class RotateDropAwake;

// One strike: shown at its point, it reports the hit a moment later and hides by its pooled life.
class Lightning : public PoolableObject {
 public:
  using HitCallback = std::function<void(Engine::Vector3 position)>;

  ~Lightning() override;
  void Attack(Engine::Vector3 target, float size, HitCallback callback);

  float _hitThreshold = 0.02f;

 protected:
  void OnDeactivate() override;

 private:
  Engine::Routine Hit(Engine::Vector3 targetPos);

  HitCallback _hit;
  Engine::RoutineHandle _updateCoroutine;
};

// Calls down `attackPerCount` strikes one after another, each on a random enemy on screen (or on
// the partner), each hitting everything within the row's range of its point.
class LightningSkill : public ActiveSkill {
 public:
  ~LightningSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;

  [[nodiscard]] std::vector<Lightning*> lightnings() const;
  // Where the strikes of the latest use fell, in order.
  [[nodiscard]] const std::vector<Engine::Vector3>& strikes() const noexcept { return _strikes; }

 private:
  void CreateLighting();
  Engine::Routine UseRoutine();
  void OnHit(Engine::Vector3 position);

  std::vector<Engine::Ref<Lightning>> _lightnings;
  std::vector<Engine::Vector3> _strikes;
  AliveMark _alive;  // held weakly by the strikes' callbacks
};

// An awakened bouncing ball with a ring of orbiting drops; its own contact is on for 0.1 s every
// interval while it flies.
class LightningAwake : public BoundProjectile {
 public:
  static constexpr float PULSE = 0.1f;

  ~LightningAwake() override;
  void UseSkill(Engine::Transform* parent, float damageMultiply, float knockBackForce, float moveSpeed,
                float rotateSpeed, Engine::Vector2 direction, float range, float attackInterval,
                int32_t destroyCount);

  std::vector<Engine::Ref<RotateDropAwake>> _lightning;

 protected:
  void OnDeactivate() override;

 private:
  Engine::Routine Attack(float attackInterval);
  Engine::RoutineHandle _attackCoroutine;
};

// Launches one awakened ball per use toward the nearest enemy on screen; its drops hurt what lies
// within the sub-range of them at each report. The use ends with the ball's life.
class LightningAwakeSkill : public ActiveSkill {
 public:
  ~LightningAwakeSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void Reset() override;

  [[nodiscard]] LightningAwake* ball() const { return _ball.Get(); }
  [[nodiscard]] int32_t reports() const noexcept { return _reports; }

 private:
  Engine::Ref<LightningAwake> _ball;
  int32_t _reports = 0;
  AliveMark _alive;  // held weakly by the drops' callbacks
};

}  // namespace Ostrelvane
