#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ResourceManager.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/SkillDamager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

// A stationary shooter: it comes into view, arms when its "Appear" clip ends, then at most once
// per the record's firing interval shoots one bullet at the nearest enemy on screen within range,
// and leaves after its lifetime, counted from deployment.
class Turret : public Engine::Component, public Animation::IAnimationEventReceiver {
 public:
  static constexpr const char* APPEAR = "Appear";
  static constexpr const char* DISAPPEAR = "Disappear";
  static constexpr const char* ATTACK = "Attack";

  // A turret shoots at most once a frame, so the pool's sizing holds whatever interval it is given
  // (the pack refuses a turret row without one); a frame at 60 a second.
  static constexpr float SHOT_SPACING_MIN = 1.0f / 60;

  ~Turret() override;
  // The most shots a turret takes in `lifetime` at the row's interval; for a bullet's life, the
  // most of its bullets in flight at once.
  [[nodiscard]] static int32_t MostShots(float lifetime, float interval);
  virtual void Initialize(Character* owner, std::shared_ptr<AttackInfo> attackInfo, float lifetime,
                          ObjectPooler* objectPooler);
  virtual void Attack();
  virtual void TurnWeaponOn();
  virtual void TurnWeaponOff();
  virtual void DetermineSpawnPosition() {}
  virtual void InitializeAnimatorParameters() {}
  virtual void OnAnimationEnd(const std::string& name);

  void StartDeploy();
  void SetDeployPosition(Engine::Vector3 position) { GetTransform().SetPosition(position); }
  void ChangeSprite(const std::string& sprite);
  void FindTarget();
  void ReceiveAnimationEvent(const Animation::AnimationEvent& e) override;

  [[nodiscard]] bool deployMovement() const noexcept { return _deployMovement; }
  [[nodiscard]] bool attackStart() const noexcept { return _attackStart; }
  // The battle clock at each shot of this deployment.
  [[nodiscard]] const std::vector<float>& shots() const noexcept { return _shots; }

  Engine::Ref<Animation::Animator> _animator;
  Engine::Ref<Animation::SpriteLibrary> _spriteLibrary;
  bool _deployMovement = false;
  Engine::Ref<Engine::GameObject> _rangeIndicator;

 protected:
  void OnDisable() override { StopCoroutine(_deploy); }

  bool _attackStart = false;
  std::optional<Core::Timer> _targetTimer;
  Character* _owner = nullptr;
  Engine::Ref<Engine::GameObject> _ownerObject;
  Engine::Ref<Engine::GameObject> _target;
  Engine::Ref<ObjectPooler> _projectilePooler;
  float _lifetime = 0;
  std::shared_ptr<AttackInfo> _attackInfo;
  int32_t _appearAnimationParameter = -1, _disappearAnimationParameter = -1, _attackAnimationParameter = -1;

 private:
  Engine::Routine Deploy();
  void SetTrigger(int32_t parameter);

  Engine::RoutineHandle _deploy;
  std::vector<float> _shots;
};

// A turret whose barrel shows once it has appeared and turns toward each target it shoots.
class RotatingTurret : public Turret {
 public:
  void Initialize(Character* owner, std::shared_ptr<AttackInfo> attackInfo, float lifetime,
                  ObjectPooler* objectPooler) override;
  void Attack() override;
  void TurnWeaponOn() override;
  void TurnWeaponOff() override;
  void OnAnimationEnd(const std::string& name) override;

  // The barrel's angle now and the one it turns toward, in degrees.
  [[nodiscard]] float barrelAngle() const noexcept { return _barrelAngle; }
  [[nodiscard]] float aimAngle() const noexcept { return _aimAngle; }

  Engine::Ref<Engine::GameObject> _gunBarrel;
  Engine::Ref<Animation::Animator> _gunBarrelAnimator;
  float _gunBarrelRotationSpeed = 1;

 protected:
  void Update() override;

 private:
  void RotateGunBarrel();

  float _barrelAngle = 0, _aimAngle = 0;
};

// Each use deploys a ring of `parentCount` turrets one unit round the player and ends at once; the
// turrets live on their own.
class TurretSkill : public ActiveSkill {
 public:
  static constexpr const char* TURRET_PATH_NAME = "Turret";
  static constexpr int32_t BULLET_POOL_SIZE = 10;

  using ActiveSkill::Initialize;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;

  void CreateTurrets();
  [[nodiscard]] ObjectPooler* projectilePooler() const { return _projectilePooler.Get(); }
  // The turrets of the latest use, in ring order.
  [[nodiscard]] std::vector<Turret*> turrets() const { return LiveObjects(_turrets); }

 private:
  void SetShooInfo();
  void CreateProjectilePooler();
  void GrowBulletPool();

  Engine::Ref<ObjectPooler> _projectilePooler;
  std::vector<Engine::Ref<Turret>> _turrets;
};

}  // namespace Ostrelvane
