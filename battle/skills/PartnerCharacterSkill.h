#pragma once
#include <vector>

#include "battle/skills/ActiveSkill.h"
#include "battle/skills/Skill.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class LaserProjectile;

// An active skill fought by its partner alone (the flame and the ice arrow): on each use the
// partner turns to the nearest targets and fires its attack pattern `attackCount` times,
// `attackInterval` apart. The holder makes it by skill type, initialises it with the row and uses
// it whenever its cooldown has run.
class PartnerCharacterSkill : public ActiveSkill {
 public:
  ~PartnerCharacterSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  using ActiveSkill::Initialize;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;
  void Reset() override;
  [[nodiscard]] bool TryUseSkill() override { return IsExpiredCoolTime(); }
  // One shot of the pattern from the partner's muzzle along the aim.
  virtual void Attack();

  [[nodiscard]] Engine::Vector2 direction() const noexcept { return _direction; }

 protected:
  // The aimed attack: `attackCount` shots at the targets found when it starts, in turn.
  using ActiveSkill::UseSkillCoroutine;
  virtual Engine::Routine UseSkillCoroutine(ITargetObject* target);
  Engine::Routine UpdateDirecting();
  void UpdateDirection();

 private:
  void SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo);
  [[nodiscard]] Engine::Vector2 AimFrom(Engine::Vector3 from) const;
  [[nodiscard]] Engine::Vector3 MuzzlePosition() const;

  // This skill's own list of the targets of a use: the shared search result is refilled by
  // every later search.
  std::vector<SkillTarget> _useTargets;
};

// The laser partner: aimed like the others until awakened, then a ring of lasers that sweeps
// around the player for the life time.
class LaserPartnerCharacterSkill : public PartnerCharacterSkill {
 public:
  ~LaserPartnerCharacterSkill() override;
  void UseSkill(ITargetObject* target) override;

  [[nodiscard]] Engine::GameObject* awakeParent() const { return _awakeParent.Get(); }
  [[nodiscard]] const std::vector<Engine::Ref<LaserProjectile>>& awakeProjectile() const noexcept {
    return _awakeProjectile;
  }

 private:
  void MakeRing();
  Engine::Routine AwakeAttack();

  Engine::Ref<Engine::GameObject> _awakeParent;
  std::vector<Engine::Ref<LaserProjectile>> _awakeProjectile;
};

}  // namespace Ostrelvane
