#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/AliveMark.h"
#include "base/ResourceManager.h"
#include "battle/skills/AISkill.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class AttackInfo;
class BaseAttack;

// A rush in a straight line toward where the target stood, up to the attack range, ended early by
// walls and fences. With a marker it waits for the marker's time, else it rushes at once. The
// rushing enemy cannot be knocked back; afterwards its grade's own setting holds again.
class ChargeSkill : public AISkill {
 public:
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  void OnStopIndicator() override;
  bool OnUpdate() override;
  void UpdateAnimator() override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void Stop() override;
  void Reset() override;
  void Renew() override;

  [[nodiscard]] bool charging() const noexcept { return _charge; }

 private:
  void StartRush();
  // True when the rush has ended (an obstacle ahead or the range used up).
  bool EndTest();
  [[nodiscard]] bool ObstacleAhead() const;
  void SetKnockbackImmune(bool immune);

  int32_t _attackStartAnimationParameter = -1;
  int32_t _attackAnimationParameter = -1;
  int32_t _attackEndAnimationParameter = -1;
  int32_t _holdAnimationParameter = -1;
  Engine::Vector3 _sourcePosition{};
  Engine::Vector3 _rushDirection{};
  bool _charge = false;
  bool _ownIgnoreKnockback = false;  // the grade's setting, kept while a use runs
  bool _holdsKnockback = false;
  bool _holdsAgent = false;  // the marker's wait took the body from the agent
};

// A lunge whose length follows the animated "MovePoint" below the owner, and a hit box ahead of
// the owner on the attack clip's event. With a marker the owner holds until the marker's time is
// up. Without an "Attack" state nothing would end the use, so it hits and stops at once.
class MeleeAttackSkill : public AISkill {
 public:
  static constexpr std::string_view MOVE_POINT_NAME = "MovePoint";

  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  bool OnUpdate() override;
  void OnStopIndicator() override;
  void OnAnimationEvent(AnimationEventType type) override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void UpdateAnimator() override;
  void Stop() override;
  void Renew() override;

  [[nodiscard]] Engine::Transform* movePoint() const;

 private:
  void StartAttack();
  void Hit();

  int32_t _attackAnimationParameter = -1;
  int32_t _holdAnimationParameter = -1;
  int32_t _attackState = -1;
  Engine::Vector3 _sourcePosition{};
  Engine::Ref<Engine::GameObject> _movePoint;
};

// Spins for the row's lifetime at its own speed, hitting what lies in a flat capsule around the
// owner at each interval once the start clip is over. The owner's speed comes back at the stop.
class SpinSkill : public AISkill {
 public:
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  bool OnUpdate() override;
  void OnStopIndicator() override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void UpdateAnimator() override;
  void Stop() override;
  void Reset() override;
  void Renew() override;

  [[nodiscard]] bool attacking() const noexcept { return _attack; }

 private:
  void Hit();

  int32_t _attackAnimationParameter = -1;
  int32_t _attackEndAnimationParameter = -1;
  int32_t _holdAnimationParameter = -1;
  Core::Timer _timer;
  Core::Timer _attackTimer;
  float _originMoveSpeed = 0;
  bool _holdsSpeed = false;
  bool _attack = false;
};

// A number of shots at an interval, each aimed at where the target is then, through the attack
// pattern the projectile row names. A sub row shoots again, always the basic way, wherever a main
// projectile ends. Shows no marker of its own; the projectiles may.
class ShootSkill : public AISkill {
 public:
  ShootSkill();
  ~ShootSkill() override;

  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  void UpdateAnimator() override;
  void Stop() override;
  void Renew() override;

  // The attack record of that row, made on the first call and refreshed on every one. `renew`:
  // a kept record is first set back to a new one's values.
  std::shared_ptr<AttackInfo> GetAttackInfo(const Data::EnemySkillInfo& record,
                                            std::shared_ptr<AttackInfo> attackInfo, bool renew = false);
  void SubEffect(Engine::Vector3 spawnPosition);

  [[nodiscard]] const std::shared_ptr<AttackInfo>& attackInfo() const noexcept { return _attackInfo; }
  [[nodiscard]] const BaseAttack* skillController() const noexcept { return _skillController.get(); }
  [[nodiscard]] const BaseAttack* subSkillController() const noexcept { return _subSkillController.get(); }

 private:
  Engine::Routine Shoot(int32_t repeat, float interval);

  int32_t _shootAnimationParameter = -1;
  int32_t _shootEndAnimationParameter = -1;
  std::shared_ptr<AttackInfo> _attackInfo;
  std::shared_ptr<AttackInfo> _subWeaponInfo;
  std::unique_ptr<BaseAttack> _skillController;
  std::unique_ptr<BaseAttack> _subSkillController;
  // The kinds the controllers were made as: a renewed skill keeps one of its new row's kind.
  SkillAttackType _controllerType = SkillAttackType::None;
  SkillAttackType _subControllerType = SkillAttackType::None;
  bool _renewSubRecord = false;  // the sub record is set back at its first use in this life
  Engine::RoutineHandle _shootHandle;
  // Projectiles outlive the skill; their callbacks hold this weakly.
  AliveMark _alive;
};

// Used by the holder when its owner has died: spawns the owner's summon group where it fell. It is
// never offered at random and never runs, so enemies and bosses keep colliding.
class ReviveSkill : public AISkill {
 public:
  explicit ReviveSkill(ISpawner* spawner) : _spawner(spawner) {}
  [[nodiscard]] bool TryUseSkill() override { return false; }
  void UseSkill(ITargetObject* target) override;

 private:
  ISpawner* _spawner;
};

}  // namespace Ostrelvane
