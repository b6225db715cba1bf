#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/ResourceManager.h"
#include "battle/skills/AISkill.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"
#include "platform/physics/Rigidbody2D.h"

// The enemy skills that call in others, leap, strike an area or lurk under the ground. The skill
// holder makes none of them from a record: whoever equips one gives it its own settings.
namespace Ostrelvane {

class ObjectPooler;
class Parabola;

struct SummonSkillInfo {
  Engine::Vector3 summonOffset{};  // in the owner's facing
  float summonRange = 0;           // above 0: a random point of that radius instead of the offset's z
};

struct AreaAttackSkillInfo {
  std::string effectName;  // the impact effect's template
};

struct MoveAreaAttackSkillInfo {
  bool invincibleWhenMove = false;  // the player's hits pass a lurking boss
};

// Keeps a character's body kinematic while a use moves it by hand, and its agent off so that it
// does not pull the body back; both return as they were when the use ends.
class HeldBody {
 public:
  void Hold(Character& owner);
  void Release(Character* owner);

 private:
  bool _held = false;
  Physics::RigidbodyType2D _bodyType = Physics::RigidbodyType2D::Dynamic;
};

// Calls the owner's summon group near it every `attackPerInterval` seconds of a use, until the
// use has counted `attackPerCount` (the use itself counts one).
class SummonSkill : public AISkill {
 public:
  SummonSkill(ISpawner* spawner, SummonSkillInfo info) : _spawner(spawner), _summonSkillInfo(info) {}
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  bool OnUpdate() override;
  void UpdateAnimator() override;
  void Stop() override;
  void Reset() override;

  [[nodiscard]] int32_t count() const noexcept { return _count; }

 private:
  void Summon();

  int32_t _summonAnimationParameter = 0;
  Core::Timer _timer;
  int32_t _count = 0;
  ISpawner* _spawner;
  SummonSkillInfo _summonSkillInfo;
};

// Takes where the target stood, holds while the marker shows (when it has one), then strikes;
// the use ends as the owner leaves the state of `strikeEvent`. Each kind keeps one pool of its
// own for what it shows, emptied at a reset.
class TargetedStrikeSkill : public AISkill {
 public:
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  void OnStopIndicator() override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void UpdateAnimator() override;
  void Reset() override;

 protected:
  TargetedStrikeSkill(std::string_view attackState, std::string_view holdState,
                      AnimationEventType strikeEvent)
      : _attackState(attackState), _holdState(holdState), _strikeEvent(strikeEvent) {}

  // Called once the target's place is taken, before the hold or the strike.
  virtual void Prepare(Character& /*owner*/) {}
  virtual void Strike();

  int32_t _attackAnimationParameter = 0;
  int32_t _holdAnimationParameter = 0;
  Engine::Ref<ObjectPooler> _pool;

 private:
  std::string_view _attackState;
  std::string_view _holdState;
  AnimationEventType _strikeEvent;
};

// Leaps in an arc onto where the target stood (after the marker's time, when it has one) and
// strikes the range around it as it lands.
class JumpAttackSkill : public TargetedStrikeSkill {
 public:
  static constexpr const char* JUMP_ATTACK_EFFECT_PATH_NAME = "JumpAttackEffect";
  JumpAttackSkill() : TargetedStrikeSkill("JumpAttack", "JumpHold", AnimationEventType::JumpAttack) {}
  ~JumpAttackSkill() override;
  JumpAttackSkill(const JumpAttackSkill&) = delete;
  JumpAttackSkill& operator=(const JumpAttackSkill&) = delete;
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void OnAnimationEvent(AnimationEventType type) override;
  void Stop() override;
  void Clear() override;

 private:
  void Prepare(Character& owner) override;
  void Strike() override;
  void StopFlight();

  Engine::Ref<Parabola> _parabola;
  Engine::RoutineHandle _flight;
  HeldBody _body;
};

// Strikes the range around where the target stood, after the marker's time when it has one.
class AreaAttackSkill : public TargetedStrikeSkill {
 public:
  explicit AreaAttackSkill(AreaAttackSkillInfo info)
      : TargetedStrikeSkill("Attack", "Hold", AnimationEventType::Attack),
        _areaAttackSkillInfo(std::move(info)) {}
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void OnAnimationEvent(AnimationEventType type) override;

 private:
  AreaAttackSkillInfo _areaAttackSkillInfo;
};

// Holds, then calls down `attackPerCount` drops `attackPerInterval` apart; the drops themselves
// place nothing yet.
class AreaDropAttackSkill : public TargetedStrikeSkill {
 public:
  static constexpr const char* HUD_PATH_NAME = "MissileAttackHud";
  AreaDropAttackSkill() : TargetedStrikeSkill("Attack", "Hold", AnimationEventType::DropAttack) {}
  ~AreaDropAttackSkill() override;
  AreaDropAttackSkill(const AreaDropAttackSkill&) = delete;
  AreaDropAttackSkill& operator=(const AreaDropAttackSkill&) = delete;
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void OnAnimationEvent(AnimationEventType type) override;
  void UpdateAnimator() override;
  void Reset() override;
  void Clear() override;

  // Drops waited out in the current run.
  [[nodiscard]] int32_t drops() const noexcept { return _drops; }

 private:
  Engine::Routine Drop();

  Engine::RoutineHandle _dropRoutine;
  int32_t _drops = 0;
};

// Sinks, travels under the ground to where the target stood, shows its marker there and strikes
// around itself when it comes up.
class MoveAreaAttackSkill : public AISkill {
 public:
  explicit MoveAreaAttackSkill(MoveAreaAttackSkillInfo info) : _moveAreaAttackSkillInfo(info) {}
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

  [[nodiscard]] bool lurking() const noexcept { return _lurkMove; }

 private:
  void SetPlayerHitsBoss(bool hit) const;

  int32_t _attackAnimationParameter = 0;
  int32_t _attackReadyAnimationParameter = 0;
  int32_t _lurkAnimationParameter = 0;
  int32_t _lurkReadyAnimationParameter = 0;
  MoveAreaAttackSkillInfo _moveAreaAttackSkillInfo;
  bool _lurkMove = false;
  float _threshold = 0.3f;
  HeldBody _body;
};

// The base skill's behaviour alone.
class RotateLaserSkill : public AISkill {};

}  // namespace Ostrelvane
