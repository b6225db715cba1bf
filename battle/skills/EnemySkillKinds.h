#pragma once
#include <cstdint>

#include "battle/skills/AISkill.h"
#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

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
