#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/AliveMark.h"
#include "battle/characters/AttackInfo.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Collider2D;
}

namespace Ostrelvane {

class Character;
class ObjectPooler;
class Projectile;

// An attack pattern: turns one shot request into pooled projectiles. Owned by its weapon or
// skill and reused for every shot; its routines end with it.
class BaseAttack {
 public:
  BaseAttack();
  BaseAttack(const BaseAttack&) = delete;
  BaseAttack& operator=(const BaseAttack&) = delete;
  virtual ~BaseAttack();

  virtual void Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                     std::shared_ptr<AttackInfo> attackInfo) = 0;
  virtual void Initialize(Character* owner);
  // Back to a new pattern's state for another life of its owner: routines stopped, the record let
  // go, and callbacks handed out so far see the pattern gone.
  virtual void Retire();
  // One projectile of the pattern's own attack info; null when none could be lent.
  virtual Projectile* SpawnProjectile(const std::shared_ptr<AttackInfo>& attackInfo);

  void SetDirection(Engine::Vector3 direction) { _direction = direction; }
  // The record markers read before the first shot gives one.
  void SetAttackInfo(std::shared_ptr<AttackInfo> attackInfo) { _attackInfo = std::move(attackInfo); }
  void SetProjectileInfo(Projectile& projectile) const;
  // Places the marker `hudName` for `hudlifetime` seconds; the handle tells when it is gone.
  Engine::RoutineHandle ShowHud(Engine::Vector3 targetPosition);
  // A pooler of five instances of the template under "{name}_Pooler"; null when the template
  // cannot be loaded.
  static ObjectPooler* CreatePooler(const std::string& name, Engine::Ref<ObjectPooler>& pooler);
  [[nodiscard]] static Engine::Vector3 GetRandomPosition(Engine::Vector3 center, float radius);

  [[nodiscard]] Character* owner() const;
  [[nodiscard]] const std::shared_ptr<AttackInfo>& attackInfo() const noexcept { return _attackInfo; }

 protected:
  // Keeps the three values of a shot; false when there is no record to shoot.
  bool Store(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
             std::shared_ptr<AttackInfo> attackInfo);
  // Starts a routine that lives until it ends or the pattern goes.
  void Run(Engine::Routine routine);
  // attackPerCount projectiles attackPerInterval apart (the basic pattern's routine).
  Engine::Routine ShootRoutine();

  Engine::Ref<Engine::Component> _owner;  // a Character
  std::shared_ptr<AttackInfo> _attackInfo;
  Engine::Vector3 _spawnPosition;
  Engine::Vector3 _direction;
  // Callbacks handed to projectiles hold this weakly: a pattern that is gone is not called.
  AliveMark _alive;

 private:
  Engine::Routine Hud(Engine::Ref<Engine::GameObject> marker, float lifetime);
  std::vector<Engine::RoutineHandle> _routines;
};

// One after another along the direction.
class BasicShoot : public BaseAttack {
 public:
  void Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
             std::shared_ptr<AttackInfo> attackInfo) override;
};

// A fan of attackPerCount projectiles over attackAngle degrees.
class SpreadShoot : public BaseAttack {
 public:
  void Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
             std::shared_ptr<AttackInfo> attackInfo) override;

 private:
  Engine::Routine Fan();
};

// One beam at a time; a new shot hides the previous beam.
class LaserShoot : public BaseAttack {
 public:
  void Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
             std::shared_ptr<AttackInfo> attackInfo) override;
  [[nodiscard]] Engine::GameObject* beam() const { return _beam.Get(); }
  void Retire() override;

 private:
  Engine::Ref<Engine::GameObject> _beam;
};

// A swing sized by attackRange that follows its owner, mirrored while it faces left.
class MeleeAttack : public BaseAttack {
 public:
  ~MeleeAttack() override {
    if (_follow.Valid()) _follow.Stop();
  }
  void Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
             std::shared_ptr<AttackInfo> attackInfo) override;
  [[nodiscard]] Engine::GameObject* swing() const { return _swing.Get(); }
  void Retire() override;

  Engine::Vector3 _flipSpawnOffset;
  Engine::Vector3 _spawnOffset;

 private:
  Engine::Routine Follow();
  void Place();

  bool _facingRight = true;
  Engine::Ref<Engine::GameObject> _swing;
  float _lastAttackRange = -1;
  Engine::Quaternion _quaternion;
  Engine::RoutineHandle _follow;
};

// A lobbed shot at the brain's target that explodes where it lands.
class ParabolaShoot : public BaseAttack {
 public:
  void Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
             std::shared_ptr<AttackInfo> attackInfo) override;
  Projectile* SpawnProjectile(const std::shared_ptr<AttackInfo>& attackInfo) override;
  void Retire() override;
  void OnHit(Engine::Vector3 position);
  bool OnDamage(Physics::Collider2D& collider, float damageMultiply, const std::string& primaryHitEffectName,
                const std::string& secondaryHitEffectName);

 private:
  Engine::Ref<ObjectPooler> _effect;
  uint32_t _targetLayer = 0;
};

// A pooled area hit: every target in range once, when Attack is called.
class AttackEffect : public PoolableObject {
 public:
  void Attack(Engine::GameObject* owner, float damageRate, float knockbackForce, float range,
              const std::string& primaryHitEffectName, const std::string& secondaryHitEffectName);
  bool OnDamage(Physics::Collider2D& collider, const std::string& primaryHitEffectName,
                const std::string& secondaryHitEffectName);

  uint32_t _targetLayerMask = 0;

 private:
  Engine::Ref<Engine::GameObject> _owner;
  float _damageRate = 0;
  float _knockbackForce = 0;
  std::string _primaryHitEffectName;
  std::string _secondaryHitEffectName;
};

class ExplosionAttack : public AttackEffect {};

}  // namespace Ostrelvane
