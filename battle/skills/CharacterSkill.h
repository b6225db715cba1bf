#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/characters/AIBrain.h"
#include "battle/characters/CharacterAbility.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/ActiveSkill.h"
#include "data/Skill.h"

namespace Ostrelvane {

class SpecialSkill;

// The player's skill holder: one skill object per acquired active or weapon skill type, made by
// type, levelled up when picked again, and used whenever its cooldown has run out; and the
// levels of the passive skills, whose modifiers it hands to every skill. The player's brain
// drives it as any character's skill holder. It owns its skills for the battle.
class CharacterSkill : public CharacterAbility, public IBaseCharacterSkill, public IPlayerSkillHolder {
 public:
  CharacterSkill();
  ~CharacterSkill() override;

  void Initialize() override;

  // IPlayerSkillHolder
  void SetSkillData(const Data::Skill* skillData) override { _skillData = skillData; }
  // Levels up the skill of the row's type, or makes it; a type without a class stores nothing.
  void AcquiredActiveSkills(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  // Only the passive types keep a level; every skill then takes the player's new modifiers.
  void AcquiredPassiveSkills(SkillType skillType, int32_t level) override;
  void UpdateSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  [[nodiscard]] int32_t GetPassiveSkill(SkillType type) const override;
  [[nodiscard]] size_t passiveSkillCount() const override { return _passiveSkills.size(); }

  // A kind no type creates, with the row it runs on (kept here for the skill's life), under the
  // row's type; a skill of that type already held takes the row as a level-up instead.
  ActiveSkill* AddSkill(std::unique_ptr<ActiveSkill> skill, const Data::Skill::ActiveSkillInfo& skillInfo);
  [[nodiscard]] ActiveSkill* GetActiveSkill(SkillType type) const;
  void RemoveSkill(SkillType type);
  // In the order of acquisition.
  [[nodiscard]] const std::vector<std::pair<SkillType, std::unique_ptr<ActiveSkill>>>& activeSkills()
      const noexcept {
    return _activeSkills;
  }
  [[nodiscard]] const std::map<SkillType, int32_t>& passiveSkills() const noexcept { return _passiveSkills; }

  // IBaseCharacterSkill: every skill whose cooldown has run out is used, each at its nearest
  // target on screen (or none).
  [[nodiscard]] bool TryUseSkill() override { return true; }
  [[nodiscard]] bool IsSkillStoped() override;
  void UseSkill() override;
  void OnUpdate() override;

  // The skill object of a type by the creation table; null for a type without a class.
  [[nodiscard]] static std::unique_ptr<ActiveSkill> CreateActiveSkill(SkillType skillType);

 private:
  std::vector<std::pair<SkillType, std::unique_ptr<ActiveSkill>>> _activeSkills;
  std::map<SkillType, int32_t> _passiveSkills;
  std::vector<std::unique_ptr<Data::Skill::ActiveSkillInfo>> _addedRows;
  std::vector<ActiveSkill*> _curentActiveSkills;  // nothing adds to it: the skills run themselves
  SkillTarget _pendingTarget;
  const Data::Skill* _skillData = nullptr;
};

// The holder of the one special skill the player fires by hand.
class CharacterSpecialSkill : public CharacterAbility, public ISpecialSkillHolder {
 public:
  CharacterSpecialSkill();
  ~CharacterSpecialSkill() override;

  // ISpecialSkillHolder
  void SetSpecialSkills(const Data::Skill::SpecialSkillInfo* skillInfo) override;
  [[nodiscard]] bool HasSpecialSkill() const override { return _specialSkill != nullptr; }
  void UseSkill() override;

  [[nodiscard]] SpecialSkill* specialSkill() const noexcept { return _specialSkill.get(); }
  // The kind of a special skill type; null for any other than the meteor, or a row it refuses.
  [[nodiscard]] static std::unique_ptr<SpecialSkill> CreateActiveSkill(SpecialSkillType skillType);

 private:
  std::unique_ptr<SpecialSkill> _specialSkill;
  ITargetObject* _pendingTarget = nullptr;  // never set: the special skill is fired at no target
};

}  // namespace Ostrelvane
