#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/DebuffType.h"
#include "battle/characters/AttackInfo.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/PoolableObject.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/MathTypes.h"

namespace Physics {
class Collider2D;
class Rigidbody2D;
}  // namespace Physics
namespace Render {
class TrailRenderer;
}

namespace Ostrelvane {

class Character;
class DamageOnTouch;
class Weapon;

// The pooled flying object of every shooter. It keeps who fired it and what the contact part
// reads, moves in the fixed step along its direction (speed mode) or along a curve from its origin
// to a destination (path mode), and ends past its limit distance.
class Projectile : public PoolableObject, public IProjectile, public IShot {
 public:
  static constexpr const char* ANIM_CLIP_NAME = "ShootBase";

  // IProjectile
  [[nodiscard]] Engine::GameObject* ownerObject() const override { return _owner.Get(); }
  [[nodiscard]] SkillType skillType() const override { return _skllType; }
  [[nodiscard]] float knockbackForce() const override { return _knockbackForce; }
  [[nodiscard]] bool useProjectileKnockbackForce() const override { return _useProjectileKnockbackForce; }
  [[nodiscard]] const AttackInfo* weaponAttackInfo() const override;
  [[nodiscard]] const AttackInfo* projectileAttackInfo() const override { return _attackInfo.get(); }
  void ContactingTarget() override {}
  void EndProjectile() override { Destroy(); }
  // IShot
  void Launch(Engine::GameObject& owner, Engine::Vector3 position, Engine::Vector3 direction, float speed,
              Engine::GameObject* target, float lifeTime, float limitDistance) override;

  void SetOwner(Engine::GameObject* newOwner);
  void SetOwner(Character& owner);
  void SetWeapon(Weapon* newWeapon);
  void SetInfo(std::shared_ptr<AttackInfo> info);
  void SetDirection(Engine::Vector3 newDirection, Engine::Quaternion newRotation, bool spawnerIsFacingRight);
  void SetSpeed(float speed) { _speed = speed; }
  void SetAttackCount(int32_t count) { _attackCount = count; }
  void SetSkillType(SkillType type) { _skllType = type; }
  void SetHitEffectName(std::string name) { _hitEffectName = std::move(name); }
  void SetTarget(Engine::Transform* target);
  void SetTarget(Engine::Vector3 destination) { _dstPosition = destination; }
  void SetKnockback(float knockback, bool useProjectileKnockback) {
    _knockbackForce = knockback;
    _useProjectileKnockbackForce = useProjectileKnockback;
  }
  void SetPosition(Engine::Vector3 position);
  // 0 or less keeps the earlier limit.
  void SetLimitDistance(float distance);
  virtual void SetSize(float size);
  virtual void SetDamageRate(float damageRate);
  void SetDebuff(DebuffType type, float value, float time, float interval, float rate);
  void SetSprite(const std::string& sprite);
  // Shows the clip's sprites from its start on, in place of the template's sprite.
  void SetAnimationClip(std::shared_ptr<const Animation::AnimationClip> clip);
  [[nodiscard]] const Animation::AnimationClip* animationClip() const { return _clip.get(); }
  void SetEnableCollider(bool enable);
  // Only a circle collider has a radius: on any other the call changes nothing (logged once).
  void SetCollisionRadius(float size);
  virtual void StopAt();
  // One fixed step of motion.
  virtual void Movement(float dt);

  // The area-damage routine for one collider; true when it damaged a fighter.
  bool OnDamage(Physics::Collider2D& collider, const std::string& primaryHitEffectName,
                const std::string& secondaryHitEffectName);
  void OnDamage(std::span<Physics::Collider2D* const> colliders, const std::string& primaryHitEffectName,
                const std::string& secondaryHitEffectName);
  void ApplyKnockback(Engine::GameObject* target, Engine::Vector3 direction, float knockbackForce);
  void Flip();

  [[nodiscard]] Weapon* weapon() const;
  [[nodiscard]] const std::shared_ptr<AttackInfo>& attackInfo() const noexcept { return _attackInfo; }
  void SetAttackInfo(std::shared_ptr<AttackInfo> info) { _attackInfo = std::move(info); }
  [[nodiscard]] const std::string& hitEffectName() const noexcept { return _hitEffectName; }
  [[nodiscard]] Character* ownerCharacter() const;
  [[nodiscard]] Engine::Vector3 direction() const noexcept { return _direction; }
  [[nodiscard]] float size() const noexcept { return _size; }
  [[nodiscard]] float limitDistance() const noexcept { return _limitDistance; }
  [[nodiscard]] Engine::Vector3 destination() const noexcept { return _dstPosition; }
  [[nodiscard]] Physics::Collider2D* collider() const { return _collider.Get(); }
  [[nodiscard]] Physics::Rigidbody2D* rigidBody() const { return _rigidBody.Get(); }

  // Template fields.
  bool _autoGetRigidBody = true;
  Engine::Ref<Physics::Rigidbody2D> _rigidBody;
  Engine::Vector3 _flipValue{-1, 1, 1};
  bool _projectileFacingRight = true;
  bool _faceDirection = true;
  Engine::Ref<Render::TrailRenderer> _trail;
  Animation::AnimationCurve _curve;
  float _duration = 0;
  Engine::Ref<Physics::Collider2D> _collider;
  uint32_t _targetLayerMask = 0;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void FixedUpdate() override;
  // Prepares the instance on each activation.
  virtual void Initialize();
  // The owner character has died: a running lifetime ends on its next check.
  void EndWithOwner() { SetLifeTime(0); }
  [[nodiscard]] bool OwnerDead() const;
  [[nodiscard]] Engine::Vector2 BodyPosition() const;
  // Turns the instance and its body (which keeps its own rotation).
  void Turn(float degrees);
  [[nodiscard]] bool HasCurve() const { return _curve.Length() > 0; }

  Engine::Ref<Engine::GameObject> _owner;
  Engine::Ref<Engine::Component> _weapon;  // a Weapon
  std::shared_ptr<AttackInfo> _attackInfo;
  std::string _hitEffectName;
  bool _useProjectileKnockbackForce = false;
  float _knockbackForce = 0;
  SkillType _skllType = SkillType::NONE;
  int32_t _attackCount = 0;
  float _elapsedTime = 0;
  DamageOnTouch* _damageOnTouch = nullptr;        // on this object
  Engine::Ref<Engine::Component> _ownerChracter;  // a Character
  Engine::Ref<Engine::GameObject> _target;
  float _size = 1;
  float _speed = 1;
  float _limitDistance = 0;
  Engine::Vector3 _direction;
  Engine::Vector3 _originPosition;
  std::shared_ptr<const Animation::AnimationClip> _clip;
  float _clipTime = 0;
  bool _initialFlipX = false;
  Engine::Vector3 _dstPosition;

 private:
  bool _radiusWarned = false;
};

}  // namespace Ostrelvane
