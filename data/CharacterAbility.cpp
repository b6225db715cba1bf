/*
 * Builds the player's ability sums and equipment skill list from worn items and bought evolution
 * nodes. SetAbility starts from empty and sends each source through AddAbility or AddSkillInfo,
 * the same entry points open to later changes. Skill entries are borrowed pointers, so the objects
 * they point to must outlive the list.
 */
#include "data/CharacterAbility.h"

#include "data/Dna.h"
#include "data/Item.h"

namespace Ostrelvane::Data {

void CharacterAbility::Initialize(const Item& item, const Skill& skill, const Dna& dna) {
  _item = &item;
  _skill = &skill;
  _dna = &dna;
  _abilityValues.clear();
  _skillInfos.clear();
}

void CharacterAbility::SetAbility() {
  _abilityValues.clear();
  _skillInfos.clear();
  // Clearing comes before this check, so a call ahead of Initialize leaves empty results.
  if (_item == nullptr || _dna == nullptr) return;
  for (const Item::OwnedItem* owned : _item->GetEquipedItems()) {
    const Item::ItemInfo* info = _item->GetItemInfo(owned->type, owned->idx);
    if (info == nullptr) continue;
    // The main ability depends on the piece's level; the options below add a fixed value.
    AddAbility(info->ability.type, info->ability.GetValue(owned->level), false);
    for (const Item::ItemInfo::OptionInfo& option : info->options) {
      if (!option.open) continue;
      if (option.type == ItemOptionType::Skill && option.skill != nullptr) {
        AddSkillInfo(option.skill->type, option.skill);
      } else if (option.type == ItemOptionType::Ability && option.ability != nullptr) {
        AddAbility(option.ability->type, option.ability->value, false);
      }
    }
  }
  for (const Dna::ItemInfo& node : _dna->itemInfos()) {
    if (node.levelUp && node.ability != nullptr) AddAbility(node.ability->type, node.ability->value, false);
  }
}

void CharacterAbility::AddAbility(AbilityType abilityType, float abilityValue, bool overrideValue) {
  // try_emplace leaves an existing entry alone, so the second line decides: 10 followed by 5 gives
  // 15, or 5 with overrideValue.
  auto [it, added] = _abilityValues.try_emplace(abilityType, abilityValue);
  if (!added) it->second = overrideValue ? abilityValue : it->second + abilityValue;
}

void CharacterAbility::AddSkillInfo(SkillType skilType, const Skill::EquipSkillInfo* info) {
  for (auto& entry : _skillInfos) {
    if (entry.first == skilType) {
      entry.second = info;
      return;
    }
  }
  _skillInfos.emplace_back(skilType, info);
}

float CharacterAbility::GetAbilityValue(AbilityType abilityType) const noexcept {
  auto it = _abilityValues.find(abilityType);
  // Callers cannot tell an absent ability from one whose sum is 0.
  return it != _abilityValues.end() ? it->second : 0.0f;
}

const Skill::EquipSkillInfo* CharacterAbility::GetEquipSkillInfo(SkillType skilType) const noexcept {
  for (const auto& entry : _skillInfos) {
    if (entry.first == skilType) return entry.second;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
