#pragma once
#include <map>

#include "data/Skill.h"

// The player's equipment effects as they stand until the effects themselves come: the rows are
// kept and every equipment hook answers as for no equipment.
namespace Ostrelvane {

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
