#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}
namespace Render {
class ParticleEmitter;
class SpriteRenderer;
}  // namespace Render

namespace Ostrelvane {

class Character;
class CharacterHandleWeapon;
class WeaponAim;

// The flash at the muzzle: plays its "Fire" state.
class MuzzleFlash : public Engine::Component {
 public:
  void Initialize();
  void Activate();

  Engine::Ref<Animation::Animator> _animator;

 private:
  int32_t _fireAnimationParameter = -1;
};

// A held weapon: owner, attack info, aim, flipping and layering, and the attack protocol that
// the kinds fill in.
class Weapon : public Engine::Component {
 public:
  virtual void Initialize(std::shared_ptr<AttackInfo> info);
  [[nodiscard]] virtual bool EvaluateAttack() { return true; }
  virtual bool EndAttack(bool /*useLifetime*/) { return false; }
  virtual bool Attack(Engine::Transform* target);
  virtual bool StopAttack() { return false; }
  virtual void TurnWeaponOn() {}
  virtual void TurnWeaponOff() {}
  virtual void ReloadWeapon() {}
  // A missing owner is ignored.
  virtual void SetOwner(Character* newOwner);
  virtual void InitializeAnimatorParameters() {}
  virtual void UpdateAnimator() {}

  void WaitingAttack() { waitingAttack = true; }
  void FlipWeapon();
  void SetLayer();
  void SetSprite(const std::string& sprite);
  void ShowWeapon(bool show);
  [[nodiscard]] Character* owner() const;
  [[nodiscard]] WeaponAim* weaponAim() const;

  // Template fields.
  Engine::Ref<Animation::Animator> _animator;
  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;
  Engine::Vector3 _rightFacingFlipValue{1, 1, 1};
  Engine::Vector3 _leftFacingFlipValue{-1, 1, 1};
  std::string _defaultHitEffectName;
  Engine::Vector3 weaponAttachmentOffset;

  bool waitingAttack = false;
  std::shared_ptr<AttackInfo> attackInfo;

 protected:
  // Plays a looked-up state from its start when the animator has it.
  void PlayState(int32_t hash);

  Engine::Ref<Engine::Component> _owner;      // a Character
  Engine::Ref<Engine::Component> _weaponAim;  // a WeaponAim
  std::set<int32_t> _animatorParameters;
  bool _flipped = false;
  CharacterHandleWeapon* _handleWeapon = nullptr;  // on this object
};

// The weapon that shoots through an attack pattern made from its attack info's skill part.
class ProjectileWeapon : public Weapon {
 public:
  void Initialize(std::shared_ptr<AttackInfo> info) override;
  void SetOwner(Character* newOwner) override;
  [[nodiscard]] static std::unique_ptr<BaseAttack> CreateShoot(SkillAttackType type);
  [[nodiscard]] bool EvaluateAttack() override;
  bool EndAttack(bool /*useLifetime*/) override { return true; }
  bool Attack(Engine::Transform* target) override;
  bool StopAttack() override;
  void InitializeAnimatorParameters() override;
  virtual void DetermineSpawnPosition();
  // A projectile of projectileInfo at spawnPosition, fired by this weapon; null when the pool
  // lends none.
  Engine::GameObject* SpawnProjectile(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                                      const AttackInfo::ProjectileInfo& projectileInfo,
                                      PoolableObject::DeactivateCallback deactivateCallback);
  [[nodiscard]] static Engine::Vector3 GetRandomPosition(Engine::Vector3 center, float radius);
  void ShowRecoil();
  void ShowBulletEffect();

  [[nodiscard]] Engine::Vector2 spawnPosition() const { return {_spawnPosition.x, _spawnPosition.y}; }
  [[nodiscard]] BaseAttack* shootContorller() const { return _shootController.get(); }
  [[nodiscard]] const std::vector<Engine::Vector3>& resultTargetPositions() const {
    return _resultTargetPosition;
  }

  // Template fields.
  Engine::Vector3 _projectileSpawnOffset;
  Engine::Ref<MuzzleFlash> _muzzleFlash;
  Engine::Ref<Render::ParticleEmitter> _bulletShellEffect;
  int32_t _bulletShellEffectCount = 1;
  float _muzzleFlashDelay = 0.1f;
  bool _recoil = true;
  bool _flipWeaponOnShoot = false;
  bool _useWeaponDirection = false;
  bool _shakeScreen = false;
  float _amplitude = 0, _frequency = 0, _duration = 0;

 private:
  Engine::Routine Shooting();
  Engine::Routine Flash();
  // One shot of the pattern, with its effects and sound.
  void Fire(Engine::Vector3 direction, bool playSound);
  [[nodiscard]] Engine::Vector3 AimPoint() const;
  [[nodiscard]] bool ManualTargeting() const;

  int32_t _shootAnimationParameter = 0, _shootEndAnimationParameter = 0, _recoilAnimationParameter = 0;
  Engine::Vector3 _spawnPosition;
  std::unique_ptr<BaseAttack> _shootController;
  SkillAttackType _shootType = SkillAttackType::None;
  Engine::Vector3 _flippedProjectileSpawnOffset;
  Engine::Ref<Engine::GameObject> _target;
  int32_t _lastLevel = 0;
  bool _shooting = false;
  std::vector<Engine::Vector3> _resultTargetPosition;
  Engine::RoutineHandle _shootRoutine, _flashRoutine;
  // The shoot timer: the game time of the last accepted shot, when there was one.
  bool _timerRunning = false;
  float _lastShotTime = 0;
  bool _refusalLogged = false;
};

}  // namespace Ostrelvane
