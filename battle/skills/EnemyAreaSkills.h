#pragma once
#include <cstdint>
#include <string>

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

// Leaps in an arc onto where the target stood (after the marker's time, when it has one) and
// strikes the range around it as it lands.
class JumpAttackSkill : public AISkill {
 public:
  static constexpr const char* JUMP_ATTACK_EFFECT_PATH_NAME = "JumpAttackEffect";
  JumpAttackSkill() = default;
  ~JumpAttackSkill() override;
  JumpAttackSkill(const JumpAttackSkill&) = delete;
  JumpAttackSkill& operator=(const JumpAttackSkill&) = delete;
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  void OnStopIndicator() override;
  void OnAnimationEvent(AnimationEventType type) override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void UpdateAnimator() override;
  void Stop() override;
  void Reset() override;
  void Clear() override;

 private:
  void Jump();
  void StopFlight();

  int32_t _attackAnimationParameter = 0;
  int32_t _holdAnimationParameter = 0;
  Engine::Ref<Parabola> _parabola;
  Engine::Ref<ObjectPooler> _effectPooler;
  Engine::RoutineHandle _flight;
  HeldBody _body;
};

// Strikes the range around where the target stood, after the marker's time when it has one.
class AreaAttackSkill : public AISkill {
 public:
  explicit AreaAttackSkill(AreaAttackSkillInfo info) : _areaAttackSkillInfo(std::move(info)) {}
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  void OnStopIndicator() override;
  void OnAnimationEvent(AnimationEventType type) override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void UpdateAnimator() override;
  void Stop() override;
  void Reset() override;
  void Clear() override;

 private:
  int32_t _attackAnimationParameter = 0;
  int32_t _holdAnimationParameter = 0;
  Engine::Ref<ObjectPooler> _attackEffect;
  AreaAttackSkillInfo _areaAttackSkillInfo;
};

// Holds, then calls down `attackPerCount` drops `attackPerInterval` apart; the drops themselves
// place nothing yet.
class AreaDropAttackSkill : public AISkill {
 public:
  static constexpr const char* HUD_PATH_NAME = "MissileAttackHud";
  AreaDropAttackSkill() = default;
  ~AreaDropAttackSkill() override;
  AreaDropAttackSkill(const AreaDropAttackSkill&) = delete;
  AreaDropAttackSkill& operator=(const AreaDropAttackSkill&) = delete;
  void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                  std::string_view targetLayer) override;
  void UseSkill(ITargetObject* target) override;
  void OnStopIndicator() override;
  void OnAnimationEvent(AnimationEventType type) override;
  void OnAnimationStateExited(AnimationEventType type, Animation::Animator& animator,
                              const Animation::AnimatorStateInfo& state, int32_t layer) override;
  void UpdateAnimator() override;
  void Stop() override;
  void Reset() override;
  void Clear() override;

  // Drops waited out in the current run.
  [[nodiscard]] int32_t drops() const noexcept { return _drops; }

 private:
  Engine::Routine Drop();

  int32_t _attackAnimationParameter = 0;
  int32_t _holdAnimationParameter = 0;
  Engine::Ref<ObjectPooler> _attackTargetPool;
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
