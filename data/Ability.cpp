/*
 * Copies the ability table into a vector and finds records by scanning it in table order, so the
 * first match wins.
 */
#include "data/Ability.h"

#include "tables/Abilities.h"

namespace Ostrelvane::Data {

void Ability::Initialize() {
  BGData::Abilities::ForEachEntity([&](BGData::Abilities& row) {
    // Appending may move the records, so pointers from the lookups are stable only once loading
    // has finished.
    _abilities.push_back({row.idx(), row.abtype(), row.value(), row.name(), row.desc()});
  });
}

const Ability::AbilityInfo* Ability::GetAbilityInfo(int32_t idx) const noexcept {
  for (const AbilityInfo& info : _abilities) {
    if (info.idx == idx) return &info;
  }
  return nullptr;
}

const Ability::AbilityInfo* Ability::GetAbilityInfo(AbilityType type) const noexcept {
  for (const AbilityInfo& info : _abilities) {
    if (info.type == type) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
