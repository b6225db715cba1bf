#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/PoolableObject.h"
#include "battle/skills/SkillDamager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}
namespace Physics {
class Collider2D;
class Rigidbody2D;
}  // namespace Physics

namespace Ostrelvane {

// A spinning axe tossed under physics toward its side; each touch of a bound layer is a hit, then
// it re-arms after the interval, and it goes on its last allowed hit (0: no limit).
class ThrowAxe : public PoolableObject {
 public:
  using HitCallback = std::function<void(Engine::Vector3 position)>;
  static constexpr float SPIN_DEGREES = 720;

  ~ThrowAxe() override;
  void Shoot(int32_t destroyAttackCount, float attackInterval, Engine::Transform* ownersTransform,
             Engine::Vector3 targetPos, HitCallback hit);

  [[nodiscard]] bool mirrored() const noexcept { return _mirrored; }
  [[nodiscard]] int32_t hits() const noexcept { return _hits; }

  uint32_t _boundLayer = 0;
  Engine::Ref<Physics::Rigidbody2D> _rigidBody;
  Engine::Vector2 _addForce{};

 protected:
  void OnCreate() override;
  void OnDeactivate() override;
  void OnTriggerEnter2D(Physics::Collider2D& other) override;

 private:
  Engine::Routine ReArm();
  Engine::Routine Spin();
  void Touch();

  Engine::Ref<Physics::Collider2D> _collider;
  HitCallback _hit;
  Engine::Ref<Engine::GameObject> _ownersTransform;
  int32_t _destroyAttackCount = 0;
  float _attackInterval = 0;
  bool _mirrored = false;
  int32_t _hits = 0;
  Engine::RoutineHandle _reArm, _spin;
};

// One blade emitter of the awakened ring: its beam's contact damage is on for one frame every
// interval, for its lifetime.
class ThrowAxeAwake : public SkillDamager {
 public:
  static constexpr const char* ATTACK_START = "AttackStart";
  static constexpr const char* ATTACK_END = "AttackEnd";

  ~ThrowAxeAwake() override;
  void ReadyToAttack(Engine::Vector3 direction);
  void Shoot(int32_t damage, float knockBackForce, float lifetime, float attackInterval, float criticalRate,
             float criticalDamage, Engine::Transform* ownersTransform);

  [[nodiscard]] Engine::Vector3 GetPosition() const override;
  [[nodiscard]] int32_t flashes() const noexcept { return _flashes; }

  Engine::Ref<Engine::GameObject> _laser;
  Engine::Ref<Animation::Animator> _animator;

 protected:
  void OnDisable() override;

 private:
  Engine::Routine Beam();
  void SetCollider(bool enable);

  Engine::Ref<Engine::GameObject> _ownersTransfrom;
  float _lifetime = 0, _attackInterval = 0;
  int32_t _flashes = 0;
  Engine::RoutineHandle _beam;
};

// Tosses attackPerCount axes at the nearest enemies on screen, or at random points in range;
// awakened, it keeps a ring of emitters round the player that flash their beams. A use ends a life
// time after its last axe.
class ThrowAxeSkill : public ActiveSkill {
 public:
  static constexpr Engine::Vector3 ROOT_POSITION_OFFSET{0, 0.3f, 0};
  static constexpr float RING_RADIUS = 1.2f;
  static constexpr int32_t THROW_SOUND = 113;
  static constexpr int32_t AWAKE_SOUND = 114;

  ~ThrowAxeSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;

  [[nodiscard]] std::vector<ThrowAxe*> throwAxes() const;
  [[nodiscard]] std::vector<ThrowAxeAwake*> awakeThrowAxes() const;
  [[nodiscard]] Engine::GameObject* awakeRoot() const { return _awakeThrowAxesRoot.Get(); }

 private:
  Engine::Routine UseRoutine();
  Engine::Routine FollowRoutine();
  void CreateThrowAxe(int32_t index, int32_t attackPerCount);
  void CreateThrowAxeAwake();
  void OnHit(Engine::Vector3 position);
  [[nodiscard]] bool Awakened() const;

  std::vector<Engine::Ref<ThrowAxe>> _throwAxes;
  std::vector<Engine::Ref<ThrowAxeAwake>> _awakeThrowAxes;
  std::vector<ITargetObject*> _nearest;  // kept: each throw searches again
  Engine::Ref<Engine::GameObject> _awakeThrowAxesRoot;
  Engine::RoutineHandle _follow;
  int32_t _currentObjectCount = 0;
  AliveMark _alive;  // held weakly by the axes' callbacks
};

}  // namespace Ostrelvane
