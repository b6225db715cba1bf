#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/AliveMark.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}
namespace Physics {
class Rigidbody2D;
}

namespace Ostrelvane {

class AnimationEventHandler;
class ParabolaProjectile;

// A mine that crawls toward the target point, or hunts one of the nearest enemies (mine i hunts
// the i-th; mine 0 keeps its course), and bursts 2 units short of its goal or at its life's end.
class SpiderMine : public PoolableObject, public IDamager {
 public:
  using HitCallback = std::function<void(Engine::Vector3 position)>;
  static constexpr const char* BURST_STATE = "Burst";
  static constexpr float BURST_DISTANCE = 2;
  static constexpr int32_t BURST_SOUND = 106;
  // Room for the hunts of a crawler of any index the rows give (up to 5 mines a use).
  static constexpr size_t HUNTED_KEPT = 8;

  ~SpiderMine() override;
  void Initialize(Character* owner, int32_t index, HitCallback hit, Engine::Vector3 startPosition,
                  Engine::Vector3 targetPosition, float damage, float knockBackForce, float lifeTime,
                  float moveSpeed, float criticalRate, float criticalDamage);
  void SetSize(float size);
  void UpdateInfo(float damage, float knockBackForce);

  [[nodiscard]] AttackType attackType() const override { return AttackType::Range; }
  [[nodiscard]] bool CanTakeDamage() override { return true; }
  [[nodiscard]] float GetDamage(float, float) override { return _damage; }
  [[nodiscard]] float GetKnockbackForce() const override { return _knockBackForce; }
  [[nodiscard]] float GetCriticalRate() const override { return _criticalRate; }
  [[nodiscard]] float GetCriticalDamage() const override { return _criticalDamage; }
  [[nodiscard]] Engine::Vector3 GetPosition() const override;
  [[nodiscard]] Engine::GameObject& DamagerObject() override { return GetGameObject(); }

  [[nodiscard]] int32_t index() const noexcept { return _index; }
  [[nodiscard]] Engine::Vector3 burstPosition() const noexcept { return _targetPosition; }

  Engine::Ref<Physics::Rigidbody2D> _rigidbody;
  Engine::Ref<Animation::Animator> _animator;
  Engine::Ref<AnimationEventHandler> _animationEventHandler;

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  Engine::Routine Crawl();
  void Flip(bool facingRight);
  void OnEvent(AnimationEventType type);
  // The burst animation brings the hit; a mine without one hits at once.
  void Burst();

  int32_t _index = 0;
  float _size = 1, _damage = 0, _moveSpeed = 0, _knockBackForce = 0, _criticalRate = 0, _criticalDamage = 0;
  Character* _owner = nullptr;
  Engine::Vector3 _direction{}, _startPosition{}, _targetPosition{};
  std::vector<ITargetObject*> _nearestObjects;
  Engine::RoutineHandle _updateCoroutine;
  HitCallback _hit;
  uint64_t _eventToken = 0;
};

// Lobs attackPerCount mines at the nearest enemies on screen, the rest at random points round the
// player; each burst hurts everything within the attack range. A template carrying a crawling mine
// in place of a lobbed one sends crawlers instead.
class SpiderMineSkill : public ActiveSkill {
 public:
  static constexpr float RANDOM_REACH = 5;

  ~SpiderMineSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Reset() override;

  [[nodiscard]] std::vector<ParabolaProjectile*> mines() const;
  [[nodiscard]] std::vector<SpiderMine*> crawlers() const;

 private:
  Engine::Routine UseRoutine();
  void CreateMine(int32_t index);
  void OnHit(Engine::Vector3 position);
  [[nodiscard]] float StatDamage() const;

  std::vector<Engine::Ref<ParabolaProjectile>> _mines;
  std::vector<Engine::Ref<SpiderMine>> _crawlers;
  std::vector<ITargetObject*> _found;  // a use's search, kept for the next
  std::vector<SkillTarget> _targets;   // the use's targets
  AliveMark _alive;                    // held weakly by the mines' callbacks
};

}  // namespace Ostrelvane
