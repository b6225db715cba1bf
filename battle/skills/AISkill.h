#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/characters/CharacterStates.h"
#include "battle/skills/Skill.h"
#include "data/Enemy.h"
#include "platform/engine/Event.h"

namespace Animation {
class Animator;
struct AnimatorStateInfo;
}  // namespace Animation

namespace Ostrelvane {

class AnimationBehaviour;
class CharacterController;

// The base of the enemies' and bosses' skills: a plain object over one enemy skill record (shared,
// never copied), aimed at the player's layer. Its owner's animator drives the phases of each kind;
// while any use runs, enemies and bosses pass through each other. The enemy skill holder owns it.
class AISkill : public Skill {
 public:
  enum class UpdateModes : int32_t { Update = 0, FixedUpdate = 1 };

  // Room for the handlers of the widest enemy controller's behaviours: a kept skill goes to
  // enemies of other rows. The world's kept list has room for every skill made.
  AISkill();
  ~AISkill() override;

  void OnEnableSkill() override;
  // Ready once more than `coolTime` has passed since the last start (a fresh skill counts its
  // start at `coolTime`, so it waits twice that).
  [[nodiscard]] bool TryUseSkill() override;
  void UseSkill(ITargetObject* target) override;
  // False once the target is gone or dead: the use has stopped.
  bool OnUpdate() override;
  void Reset() override;
  // Ends the use: the owner turns Idle and the marker hides and goes back to the world's idle ones.
  void Stop() override;

  // Every named layer becomes a target layer.
  virtual void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                          std::span<const std::string> targetLayers);
  virtual void Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                          std::string_view targetLayer);
  virtual void UpdateAnimator() {}
  // Drops the animation handlers and gives the marker back to its pool.
  virtual void Clear();
  // After Clear: back to a new skill's state, the buffers kept, for the holder to equip again in
  // another life of its owner (its type, which names its class, stays). Callbacks of the former
  // life see the skill gone.
  virtual void Renew();
  virtual void OnAnimationEvent(AnimationEventType /*type*/) {}
  virtual void OnAnimationStateEntered(AnimationEventType /*type*/, Animation::Animator& /*animator*/,
                                       const Animation::AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}
  virtual void OnAnimationStateExited(AnimationEventType /*type*/, Animation::Animator& /*animator*/,
                                      const Animation::AnimatorStateInfo& /*state*/, int32_t /*layer*/) {}

  void UpdateSkillInfo(const Data::EnemySkillInfo* skillInfo);

  [[nodiscard]] AISkillType type() const noexcept { return _type; }
  [[nodiscard]] UpdateModes updateMode() const noexcept { return _updateMode; }
  [[nodiscard]] float nextUseSkillDelay() const noexcept { return _nextUseSkillDelay; }
  [[nodiscard]] const Data::EnemySkillInfo* enemySkillInfo() const noexcept { return _enemySkillInfo; }
  // The character behind the current use's target; null when it is gone.
  [[nodiscard]] Character* targetCharacter() const;
  // How many uses of this world now hold "Enemy" and "Boss" apart; they collide again when the
  // last one stops.
  [[nodiscard]] static int32_t runningUses();
  // The idle markers of that template waiting to be lent (destroyed ones not counted).
  [[nodiscard]] static size_t idleMarkers(SkillIndicatorType type);
  // Renewed skills of this world, kept for any enemy's next equip: the pool of enemies lends its
  // instances to other kinds, and a skill kept by one instance alone would wait for that one.
  static void Keep(std::unique_ptr<AISkill> skill);
  // A kept skill of that type (its class), or null.
  [[nodiscard]] static std::unique_ptr<AISkill> TakeKept(AISkillType type);
  // How often this world's store of skills and markers grew: takes that found no kept skill (so
  // the equip made one) and markers made. It grows only at a new high of skills or marked skills
  // equipped at once, as the enemy pool grows at a new high of enemies.
  [[nodiscard]] static size_t StoreGrowth();
  // The longest names the loaded tables' rows give a skill or its attack record (a shot's object,
  // its animation, the hit effect), measured at the world's first skill: each is made with that
  // room, so one kept for another row never grows a string.
  struct NameRoom {
    size_t path = 0;
    size_t anim = 0;
    size_t hitEffect = 0;
  };
  [[nodiscard]] static const NameRoom& LongestNames();
  // The spare attack records of this world whose last other holder has let them go.
  [[nodiscard]] static size_t FreeSpareRecords();

 protected:
  // A record in place of `held`, which another holder (a former life's projectile) still shares:
  // `held` waits among the world's spares until that holder lets it go, and a spare no one else
  // holds is set back to a new one's values and returned; null when there is none.
  [[nodiscard]] std::shared_ptr<AttackInfo> SpareAttackInfo(std::shared_ptr<AttackInfo> held) const;

  AISkillType _type = AISkillType::SKILL_SUMMON;
  UpdateModes _updateMode = UpdateModes::Update;
  float _attackInterval = 0;
  int32_t _attackRepeat = 0;
  int32_t _summon = 0;
  std::string _hitEffect;
  CharacterController* _characterController = nullptr;
  float _nextUseSkillDelay = 0;

 private:
  void HoldEnemiesApart(bool apart);
  void BorrowMarker();
  void ReturnMarker();
  void MakeMarker();
  // Counts this skill among the equipped ones of that marker type (None: among none), making a
  // marker when they outnumber the markers made.
  void ClaimMarker(SkillIndicatorType type);
  void SubscribeEvents();
  void UnsubscribeEvents();
  void DropBehaviourHandlers();

  const Data::EnemySkillInfo* _enemySkillInfo = nullptr;
  Character* _targetCharacter = nullptr;
  Engine::Ref<Engine::GameObject> _targetObject;
  bool _holdsApart = false;
  SkillIndicatorType _markerClaim = SkillIndicatorType::None;
  Engine::Ref<Engine::GameObject> _relayObject;
  uint64_t _eventToken = 0;
  static constexpr size_t BEHAVIOUR_ROOM = 4;  // the most behaviours an enemy's controller has
  std::vector<std::pair<AnimationBehaviour*, std::pair<uint64_t, uint64_t>>> _behaviourTokens;
  uint64_t _behavioursBind = 0;
  Engine::Ref<Engine::GameObject> _animatorObject;
};

}  // namespace Ostrelvane
