#pragma once
#include <vector>

#include "battle/skills/ActiveSkill.h"
#include "battle/skills/SkillDamager.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Object.h"

namespace Physics {
class Collider2D;
}
namespace Render {
class TrailRenderer;
}

namespace Ostrelvane {

// A blade thrown by the boomerang partner: it flies its range out along its aim and back to the
// thrower, or, awakened, spirals outward from it; the contact damage pulses once per attack speed.
class Boomerang : public SkillDamager {
 public:
  void SetOwner(Character* owner);
  void UpdateInfo(int32_t damage, float knockBackForce, float lifeTime, float attackSpeed, float moveSpeed,
                  float range, float angle, float criticalRate, float criticalDamage);
  void Shoot(Engine::Vector3 targetPos, bool maxLevel, const std::string& hitEffect);

  void Update() override;
  void FixedUpdate() override;

  [[nodiscard]] Engine::Vector3 GetPosition() const override { return Muzzle(); }
  [[nodiscard]] Engine::Vector3 direction() const noexcept { return {_direction.x, _direction.y, 0}; }
  [[nodiscard]] float angle() const noexcept { return _angle; }
  [[nodiscard]] Engine::Vector3 startPosition() const noexcept { return _startPosition; }
  [[nodiscard]] float range() const noexcept { return _range; }

  Animation::AnimationCurve _moveCurve;
  float _rotateAcceleration = 1;
  bool _clockwise = true;
  float _rotateSpeed = 0;
  Engine::Ref<Render::TrailRenderer> _trail;

 private:
  [[nodiscard]] Engine::Vector3 Muzzle() const;

  Physics::Collider2D* _collider = nullptr;
  float _lifeTime = 0;
  float _attackSpeed = 0;
  float _moveSpeed = 0;
  float _range = 0;
  float _angle = 0;  // degrees
  bool _maxLevel = false;
  Engine::Ref<Engine::GameObject> _thrower;
  Engine::Vector3 _startPosition{}, _endPosition{};
  Engine::Vector2 _direction{};
  // One flight: restarted by Shoot.
  bool _flying = false;
  float _time = 0;
  float _speed = 0;     // the awakened spiral's turn, degrees per second
  float _distance = 0;  // the awakened spiral's radius
  bool _pulseOn = false;
  float _pulseWait = 0;
};

// The partner throws blades at the nearest enemies in turn, which fly out and back; awakened, all
// go at once and spiral outward.
class BoomerangSkill : public ActiveSkill {
 public:
  static constexpr int32_t THROW_SOUND = 108;
  static constexpr int32_t AWAKE_SOUND = 109;

  ~BoomerangSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;

  void CreateBoomerang(int32_t index, bool maxLevel);
  [[nodiscard]] std::vector<Boomerang*> boomerangs() const;

 private:
  Engine::Routine UseRoutine();
  void Shoot(Boomerang& boomerang, Engine::Vector3 targetPosition, bool maxLevel);
  [[nodiscard]] int32_t Damage() const;
  [[nodiscard]] bool Awakened() const;

  std::vector<Engine::Ref<Boomerang>> _boomerangs;
  int32_t _currentObjectCount = 0;
  float _radian = 0, _radStep = 0;
  Engine::Vector3 _lastTarget{};
};

}  // namespace Ostrelvane
