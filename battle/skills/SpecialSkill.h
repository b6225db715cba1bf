#pragma once
#include <memory>
#include <string>

#include "battle/characters/AttackInfo.h"
#include "battle/skills/Skill.h"
#include "data/Skill.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class BaseAttack;
class ObjectPooler;
class Player;

// The base of the player's hand-fired skill: its parameters from the special row and the
// player's modifiers. It has no cooldown of its own; the battle screen's button paces it.
class SpecialSkill : public Skill {
 public:
  SpecialSkill();
  ~SpecialSkill() override;

  virtual void Initialize(const Data::Skill::SpecialSkillInfo* skillInfo);
  // The holder's call: stores the owner, then Initialize(skillInfo).
  virtual void Initialize(Character* owner, const Data::Skill::SpecialSkillInfo* skillInfo);
  virtual void SetAttackRange();
  virtual void SetSize();

  void Reset() override;

  void SetAbility();
  [[nodiscard]] float GetLifeTime() const;
  [[nodiscard]] float GetMoveSpeed() const;
  void CreateObjectPooler(const std::string& pathName, bool change);
  void CreateEffectPooler(const std::string& pathName, bool change);
  void CreateSubEffectPooler(const std::string& pathName, bool change);

  [[nodiscard]] const Data::Skill::SpecialSkillInfo* specialSkillInfo() const noexcept {
    return _specialSkillInfo;
  }
  [[nodiscard]] Player* player() const;

  SpecialSkillType type = SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR;

 protected:
  const Data::Skill::SpecialSkillInfo* _specialSkillInfo = nullptr;
  Player* _player = nullptr;  // the owner when it is the player
  Engine::Ref<ObjectPooler> _objectPooler, _effectPooler, _subEffectPooler;
  Engine::RoutineHandle _useSkillHandle;
  std::shared_ptr<AttackInfo> _attackInfo;
  int32_t _attackCount = 0;
};

}  // namespace Ostrelvane
