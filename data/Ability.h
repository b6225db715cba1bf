#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tables/AbilityType.h"

namespace Ostrelvane::Data {

// The ability definitions: one stat bonus (a kind and an amount) per row of the Abilities table.
// Built first of all data objects; items, evolution nodes and passive skills look their
// abilities up here while they are built and keep pointers to these records.
class Ability {
 public:
  class AbilityInfo {
   public:
    int32_t idx = 0;
    AbilityType type = AbilityType::NONE;
    float value = 0;   // a percentage or a flat amount, by type
    std::string name;  // text id of the name
    std::string desc;  // text id of a format with {0} for the value, or "none"
  };

  // Appends one record per row, in table order. Called once.
  void Initialize();
  // The first record with that id (or type), or null.
  [[nodiscard]] const AbilityInfo* GetAbilityInfo(int32_t idx) const noexcept;
  [[nodiscard]] const AbilityInfo* GetAbilityInfo(AbilityType type) const noexcept;
  [[nodiscard]] const std::vector<AbilityInfo>& abilities() const noexcept { return _abilities; }

 private:
  std::vector<AbilityInfo> _abilities;
};

}  // namespace Ostrelvane::Data
