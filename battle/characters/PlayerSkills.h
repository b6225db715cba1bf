#pragma once
#include <map>
#include <vector>

#include "battle/characters/AIBrain.h"
#include "battle/characters/CharacterAbility.h"
#include "data/Skill.h"

// The player's skill holders and equipment effects as they stand until the skills themselves
// come: they keep what the battle hands them and hold no skill, so using one does nothing and
// every equipment hook answers as for no equipment.
namespace Ostrelvane {

class CharacterSkill : public CharacterAbility, public IBaseCharacterSkill {
 public:
  void AcquiredActiveSkills(const Data::Skill::ActiveSkillInfo* skillInfo) {
    if (skillInfo != nullptr) acquiredActive.push_back(skillInfo);
  }
  void UpdateSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
    if (skillInfo != nullptr) updated.push_back(skillInfo);
  }
  // Only the passive types keep a level, as the holder keeps them.
  void AcquiredPassiveSkills(SkillType skillType, int32_t level) {
    const auto t = static_cast<int32_t>(skillType);
    if (t >= static_cast<int32_t>(SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET) &&
        t <= static_cast<int32_t>(SkillType::SKILL_PASSIVE_WARRIORS_SHIELD))
      passiveSkills[skillType] = level;
  }
  [[nodiscard]] int32_t GetPassiveSkill(SkillType type) const {
    auto it = passiveSkills.find(type);
    return it == passiveSkills.end() ? -1 : it->second;
  }

  [[nodiscard]] bool TryUseSkill() override { return true; }
  [[nodiscard]] bool IsSkillStoped() override { return true; }
  void UseSkill() override { ++uses; }
  void OnUpdate() override {}

  std::vector<const Data::Skill::ActiveSkillInfo*> acquiredActive, updated;
  std::map<SkillType, int32_t> passiveSkills;
  int32_t uses = 0;
};

class CharacterSpecialSkill : public CharacterAbility {
 public:
  void SetSpecialSkills(const Data::Skill::SpecialSkillInfo* skillInfo) { _specialSkillInfo = skillInfo; }
  [[nodiscard]] const Data::Skill::SpecialSkillInfo* specialSkillInfo() const noexcept {
    return _specialSkillInfo;
  }
  // Fires the special skill; none is built yet, so only the count shows it.
  void UseSkill() { ++uses; }
  int32_t uses = 0;

 private:
  const Data::Skill::SpecialSkillInfo* _specialSkillInfo = nullptr;
};

// An equipment effect with behaviour of its own; none is built yet.
class EquipmentSkill {
 public:
  virtual ~EquipmentSkill() = default;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  float value = 0;
};

class EquipmentSkillManager {
 public:
  // Keeps the row by its type (the first one); makes no effect.
  void AcquiredEquipmentSkill(const Data::Skill::EquipSkillInfo* skillInfo) {
    if (skillInfo != nullptr) rows.try_emplace(skillInfo->type, skillInfo);
  }
  // The effect of that type: always none until the effects are built.
  [[nodiscard]] EquipmentSkill* GetSkill(SkillType /*type*/) const { return nullptr; }

  std::map<SkillType, const Data::Skill::EquipSkillInfo*> rows;
};

}  // namespace Ostrelvane
