#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/characters/CharacterStates.h"
#include "battle/skills/Skill.h"
#include "data/Skill.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class BaseAttack;
class CharacterHandleWeapon;
class CharacterOrientation;
class PartnerCharacter;
class ObjectPooler;
class Player;

// The base of every skill the player acquires in battle (weapon, partner and object skills): the
// partner that performs it, a per-frame search that keeps the nearest targets and the aim, the
// cooldown, life time, speed, size and range derived from the row and the player's modifiers,
// the active skills' cooldown rule, pools for its objects and the factory of attack patterns.
// Its holder makes it, initialises it with the row, uses it when ready and levels it up.
class ActiveSkill : public Skill {
 public:
  ActiveSkill();
  ~ActiveSkill() override;

  // The skill tables the partner and look rows come from; the holder sets them before Initialize.
  void SetSkillData(const Data::Skill* skillData) noexcept { _skillData = skillData; }
  // The holder's call: stores the owner, then Initialize(skillInfo).
  virtual void Initialize(Character* owner, const Data::Skill::ActiveSkillInfo* skillInfo);
  virtual void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo);
  virtual void FaceTarget();
  virtual void Targeting();
  // Waits the life time, then idles the partner and stops; subclasses start it after spawning.
  virtual Engine::Routine UseSkillCoroutine();
  // The new level's row: ready at once, the awakened weapon sprite from past the top level.
  virtual void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo);
  virtual void SetAttackRange();
  virtual void SetSize();

  void UseSkill(ITargetObject* target) override;
  void Reset() override;
  [[nodiscard]] bool IsExpiredCoolTime() override;
  void SetStartCoolTime(float startCoolTime) override;
  void Stop() override;

  // Recomputes every derived value from the row and the player's modifiers as they stand now.
  void SetAbility();
  [[nodiscard]] float GetLifeTime() const;
  [[nodiscard]] float GetMinimumCooltime() const;
  [[nodiscard]] float GetCoolTime() const;
  [[nodiscard]] float GetMoveSpeed() const;
  [[nodiscard]] bool GetActiveOverlap() const;
  // A pool of five of the template under "{name}_Pooler"; `change` forgets the current one first.
  void CreateObjectPooler(const std::string& pathName, bool change);
  void CreateEffectPooler(const std::string& pathName, bool change);
  [[nodiscard]] static std::unique_ptr<BaseAttack> CreateAttackController(SkillAttackType type);

  [[nodiscard]] const Data::Skill::ActiveSkillInfo* activeSkillInfo() const noexcept {
    return _activeSkillInfo;
  }
  [[nodiscard]] Player* player() const;
  [[nodiscard]] PartnerCharacter* partnerCharacter() const;
  [[nodiscard]] const Data::Skill::SkillInfo* partnerSkillInfo() const noexcept { return _partnerSkillInfo; }
  [[nodiscard]] const std::shared_ptr<AttackInfo>& attackInfo() const noexcept { return _attackInfo; }
  [[nodiscard]] const std::vector<ITargetObject*>& targets() const noexcept { return _targets; }
  [[nodiscard]] bool useOverlap() const noexcept { return _useOverlap; }
  [[nodiscard]] float minimumCoolTime() const noexcept { return _minimumCoolTime; }
  [[nodiscard]] int32_t attackCount() const noexcept { return _attackCount; }
  [[nodiscard]] ObjectPooler* objectPooler() const;
  // The instances the object pool holds now; 0 without one.
  [[nodiscard]] int32_t ObjectPoolSize() const;
  [[nodiscard]] ObjectPooler* effectPooler() const;

  SkillType type = SkillType::NONE;

 protected:
  // The per-frame search for the nearest targets, then Targeting and FaceTarget.
  Engine::Routine TargetingRoutine();
  // The partner's movement state, with its animator updated; nothing without a partner.
  void SetPartnerState(CharacterStates::MovementStates state);
  void InstantiatePartner();
  // The row's hit effect pool made with the row, not by the first hit's frame.
  void PrepareHitEffect();

  // The row at its current level; `skillInfo` of the base points at the same record.
  const Data::Skill::ActiveSkillInfo* _activeSkillInfo = nullptr;
  const Data::Skill* _skillData = nullptr;
  Player* _player = nullptr;  // the owner when it is the player
  Engine::Ref<PartnerCharacter> _partnerCharacter;
  CharacterHandleWeapon* _characterHandleWeapon = nullptr;
  CharacterOrientation* _characterOrientation = nullptr;
  const Data::Skill::SkillInfo* _partnerSkillInfo = nullptr;
  Engine::Ref<Engine::GameObject> _transform;  // the point the skill aims from
  int32_t _maxCount = 0;
  std::vector<ITargetObject*> _targets;  // the last search, nearest first; read in the same frame
  bool _useOverlap = false;
  Engine::Ref<ObjectPooler> _objectPooler, _effectPooler;
  Engine::Vector2 _direction{};
  Engine::RoutineHandle _useSkillHandle;
  Engine::RoutineHandle _updateDirectionHandler;
  float _minimumCoolTime = 0;
  std::shared_ptr<AttackInfo> _attackInfo;
  std::unique_ptr<BaseAttack> _attackController;
  Engine::RoutineHandle _targetingHandle;
  int32_t _attackCount = 0;
};

}  // namespace Ostrelvane
