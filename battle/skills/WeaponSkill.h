#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/skills/ActiveSkill.h"
#include "data/Skill.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

namespace Data {
class Character;
}

// The player's equipped weapon attacking on its own, as an active skill: its record from the
// skill row, the weapon row and the weapon's equipment skills; each use a burst of attacks
// through its attack pattern, at the nearest targets in turn (or along the movement direction
// when aimed by hand); and the character kept facing its target. It has no partner and searches
// its targets at each use.
class WeaponSkill : public ActiveSkill {
 public:
  WeaponSkill();
  ~WeaponSkill() override;

  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void Reset() override;
  void Stop() override;
  void FaceTarget() override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;

  using ActiveSkill::UseSkillCoroutine;
  // The burst; it searches its targets itself.
  virtual Engine::Routine UseSkillCoroutine(ITargetObject* target);
  // One attack at the brain's target (or along the movement direction by hand).
  virtual void Attack();
  // Copies the row into the record; the cooldown and life time stay those of SetAbility.
  virtual void SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo);

  void SetSpecialProjectile();
  void SetBleeding();
  void StartFacing();

  [[nodiscard]] const Data::Skill::SkillInfo* skillWeaponInfo() const noexcept { return _skillWeaponInfo; }
  [[nodiscard]] float weaponAttackUp() const noexcept { return _weaponAttackUp; }
  [[nodiscard]] bool useSpecialProjectile() const noexcept { return _useSpecialProjectile; }
  [[nodiscard]] BaseAttack* attackController() const noexcept { return _attackController.get(); }

 protected:
  // The kinds read their equipment skills here, before the record is filled from the row, so
  // that they act from the start and not only from the first level-up.
  virtual void ReadEquipmentSkills() {}
  [[nodiscard]] bool ManualAim() const;
  // The owner's AI agent target; null without an agent or target.
  [[nodiscard]] Engine::GameObject* AgentTarget() const;
  void SetAgentTarget(Engine::GameObject* target) const;
  // With a player indicator, the agent aims at its arrow.
  void AimAtIndicator() const;
  // The equipment skill of that type the character data holds, or null.
  [[nodiscard]] const Data::Skill::EquipSkillInfo* EquipSkill(SkillType type) const;
  // The nearest on-screen targets within the attack range, at most `count`, kept across the
  // burst's waits (a target destroyed meanwhile is skipped).
  void FindBurstTargets(int32_t count);
  // The next live target of the burst list in turn, from `index` on; null when none is left.
  [[nodiscard]] ITargetObject* BurstTarget(size_t index);
  Engine::Routine Facing();
  // The owner back to idle, unless the player is in its special skill.
  void IdleOwner() const;
  // The end of a burst: the character idles and the skill stops.
  void EndBurst();
  // One attack of a burst: aimed at the target when there is one (null: along the hand aim).
  void AttackAt(ITargetObject* target);

  const Data::Skill::SkillInfo* _skillWeaponInfo = nullptr;
  std::optional<AttackInfo::DebuffInfo> _debuffInfo;
  bool _useSpecialProjectile = false;
  float _weaponAttackUp = 0;
  Data::Character* _character = nullptr;
  Engine::RoutineHandle _facingHandle;
  std::vector<SkillTarget> _burstTargets;
  std::vector<ITargetObject*> _found;
};

}  // namespace Ostrelvane
