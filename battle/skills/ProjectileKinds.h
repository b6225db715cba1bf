#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/Projectile.h"
#include "platform/engine/Routine.h"

namespace Physics {
class CapsuleCollider2D;
}
namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

// Flies straight and bounces inside 0.85 of the camera's view and off bound layers; contacts
// never end it.
class BoundProjectile : public Projectile {
 public:
  using HitCallback = std::function<void(Engine::Vector3 position, int32_t destroyCount)>;

  virtual void Initialize(ICameraManager* cameraManager, Engine::GameObject* owner,
                          const std::string& hitEffect, const std::string& hitTextEffect);
  void SetHitCallback(HitCallback callback) { _hit = std::move(callback); }
  void Shoot(float damageMultiply, float knockBackForce, float speed, Engine::Vector2 direction, float size,
             int32_t destroyCount);
  void UpdateInfo(float damageMultiply, float knockBackForce, float speed, float size);
  void Movement(float dt) override;
  void Destroy() override {}

  bool _useBacksprite = false;
  std::vector<std::string> _facingSprite;
  uint32_t _boundLayer = 0;
  uint32_t _justBoundLayer = 0;

 protected:
  using Projectile::Initialize;
  void OnTriggerEnter2D(Physics::Collider2D& other) override;

 private:
  void ChangeDirection();

  int32_t _destroyCount = 0;
  float _bounceTimerX = 0;
  float _bounceTimerY = 0;
  Engine::Vector2 _screenSize;
  ICameraManager* _cameraManager = nullptr;
  HitCallback _hit;
};

// Re-aims at the next of its owner's nearest targets on each contact; ends on contact
// `_attackCount`. Its contact part lets it pierce.
class ChainProjectile : public Projectile {
 public:
  void ContactingTarget() override;

 private:
  int32_t _contatctCount = 1;
  std::vector<ITargetObject*> _nearest;  // kept: each contact searches again
};

// Steers toward its target (or back to its owner) and flies along its facing.
class ChasingProjectile : public Projectile {
 public:
  void Movement(float dt) override;
};

// Flies an arc from its origin to its destination over `_duration` of progress.
class ArcProjectile : public Projectile {
 public:
  float _height = 0;
  bool _rotate = false;

 protected:
  // One step of the arc; false when there is no arc to fly. t is the progress after the step.
  bool StepArc(float dt, float& t);

 private:
  [[nodiscard]] Engine::Vector3 ArcPoint(float t) const;
};

// The lobbed shot of the parabolic pattern: calls back at its destination, or early when it
// enters a target layer. It turns its own collider off on every activation.
class ParabolaProjectile : public ArcProjectile {
 public:
  void Movement(float dt) override;
  void SetModelSprite(const std::string& sprite) { SetSprite(sprite); }

 protected:
  void Initialize() override;
  void OnTriggerEnter2D(Physics::Collider2D& other) override;

 private:
  void Land();
};

// An arc that explodes at its destination; past its limit it ends without the callback.
class ExplosionParabolaProjectile : public ArcProjectile {
 public:
  void Movement(float dt) override;
  void SetModelSprite(const std::string& sprite) { SetSprite(sprite); }
};

// Damages everything of its target layers within the sub-effect range where it touches.
class ExplosionProjectile : public Projectile {
 public:
  void ContactingTarget() override;
};

// A beam held by its spawner that switches its collider on in pulses.
class LaserProjectile : public Projectile {
 public:
  static constexpr const char* ANIM_END_NAME = "AttackEnd";

  void StartAttack(float damageInterval);
  void EndAttack();

  float _damageInterval = 0;

 protected:
  void OnDeactivate() override;

 private:
  Engine::Routine Pulse();

  float _attackStartDelay = 0;
  Engine::RoutineHandle _pulse;
};

// Bites the nearest enemy for 0.75 s, swings back toward its owner for 0.35 s, and repeats.
class SnakeMovingProjectile : public Projectile {
 public:
  void Movement(float dt) override;
  void SetRotateSpeed(float speed) { _rotateSpeed = speed; }

  float _rotateSpeed = 1;

 protected:
  bool _stopChasing = false;

 private:
  Engine::Vector3 _targetPosition;
  bool _toOwner = false;
  float _attackTime = 0;
  std::vector<ITargetObject*> _nearest;  // kept: searched each step
};

// Splits into two projectiles of its weapon's sub-effect template, 45 degrees apart; only a
// projectile weapon's own spawn gives it the weapon it needs.
class SplitProjectile : public Projectile {
 public:
  void ContactingTarget() override;
};

// The chainsaw's blade, held at its owner: its saws' colliders pulse on and off, so whatever
// stays in the blade is hit once per pulse.
class ChainSawAttack : public Projectile {
 public:
  static constexpr float INIT_SIZE_X = 0.86f;
  static constexpr float INIT_SIZE_Y = 0.41f;
  static constexpr float OFFSET_SIZE = 0.14f;

  // 0 keeps the blade's own length.
  void SetSize(float size) override;
  // Colliders off for interval, on for interval, and so on until the blade is put away.
  void AttackStart(float interval);

  std::vector<Engine::Ref<Physics::CapsuleCollider2D>> _sawCollider;
  std::vector<Engine::Ref<Render::SpriteRenderer>> _sawSprite;
  Engine::Ref<Engine::GameObject> _indicator;

 protected:
  void OnDeactivate() override;

 private:
  Engine::Routine Pulse(float interval);
  void SetSawColliders(bool enable);
  Engine::RoutineHandle _pulse;
};

// The chaos blade: a snake that leaves a trail of still tail projectiles; one used again flies
// straight for its first 0.15 s.
class ChaosBladeProjectile : public SnakeMovingProjectile, public ISkill {
 public:
  void SetDamageRate(float damageRate) override;
  // The tails come from a pool of pathName's template, made once per blade.
  void Shoot(const std::string& pathName);
  // The blade's kills are the chaos-blade weapon skill's.
  [[nodiscard]] SkillType GetSkillType() const override { return SkillType::SKILL_WEAPON_CHAOSBLADE; }
  [[nodiscard]] SkillType skillType() const override { return GetSkillType(); }

  float _interval = 0.1f;
  float _tailLifeTime = 0.5f;

 protected:
  void OnDeactivate() override;

 private:
  void CreateObjectPooler(const std::string& pathName);
  Engine::Routine DelayRoutine();
  Engine::Routine TailRoutine();

  Engine::Ref<class ObjectPooler> _objectPooler;
  float _damageRate = 0;
  Engine::RoutineHandle _delayRoutine, _tailRoutine;
};

}  // namespace Ostrelvane
