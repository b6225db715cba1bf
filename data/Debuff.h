#pragma once
#include <cstdint>
#include <vector>

#include "tables/BattleEnums.h"

namespace Ostrelvane::Data {

// The debuff definitions that skills name by id, one per row of the Debuff table.
class Debuff {
 public:
  class DebuffInfo {
   public:
    int32_t idx = 0;
    DebuffType type = DebuffType::None;
    float chance = 0;  // percent of hits that apply it
    float amount = 0;
    bool percentage = false;
    float duration = 0;
    float Interval = 0;  // seconds between two effect ticks
  };

  void Initialize();
  // The first definition with that id, or null.
  [[nodiscard]] const DebuffInfo* GetDebuffInfo(int32_t idx) const noexcept;
  [[nodiscard]] const std::vector<DebuffInfo>& debuffInfo() const noexcept { return _debuffInfo; }

 private:
  std::vector<DebuffInfo> _debuffInfo;
};

}  // namespace Ostrelvane::Data
