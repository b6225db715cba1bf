#pragma once
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Skill.h"
#include "tables/AbilityType.h"
#include "tables/SkillType.h"

namespace Ostrelvane::Data {

class Item;
class Dna;

// The running sums of the player's abilities, one float per AbilityType, and the equipment skills
// that the equipped items' open options grant. SetAbility rebuilds both from the equipment and
// the evolution tree; battle code then writes its buffs into the same sums, which stay until the
// next rebuild.
class CharacterAbility {
 public:
  using SkillEntries = std::vector<std::pair<SkillType, const Skill::EquipSkillInfo*>>;

  void Initialize(const Item& item, const Skill& skill, const Dna& dna);
  // Clears both, then adds every worn piece's main ability and open options, then every bought
  // evolution node's ability.
  void SetAbility();
  // An absent kind takes the value; a present one becomes it (override) or grows by it.
  void AddAbility(AbilityType abilityType, float abilityValue, bool overrideValue);
  // A type already collected is replaced in place, keeping its position.
  void AddSkillInfo(SkillType skilType, const Skill::EquipSkillInfo* info);
  [[nodiscard]] float GetAbilityValue(AbilityType abilityType) const noexcept;
  [[nodiscard]] const Skill::EquipSkillInfo* GetEquipSkillInfo(SkillType skilType) const noexcept;

  [[nodiscard]] const std::unordered_map<AbilityType, float>& abilityValues() const noexcept {
    return _abilityValues;
  }
  // In the order of collection.
  [[nodiscard]] const SkillEntries& skillInfos() const noexcept { return _skillInfos; }

 private:
  std::unordered_map<AbilityType, float> _abilityValues;
  SkillEntries _skillInfos;
  const Item* _item = nullptr;
  const Skill* _skill = nullptr;
  const Dna* _dna = nullptr;
};

}  // namespace Ostrelvane::Data
