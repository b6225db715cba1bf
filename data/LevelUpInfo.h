#pragma once
#include <cstdint>
#include <vector>

namespace Ostrelvane::Data {

// The battle experience each battle level needs, one step per row of StageNeedExp.
class LevelUpInfo {
 public:
  class NeedExp {
   public:
    int32_t level = 0;
    int32_t needExp = 0;  // from level − 1 to level, not a running total
  };

  void Initialize();
  // The experience that takes the battle level from level − 1 to level. Past the last row the
  // level cannot rise: the largest int, which no experience reaches.
  [[nodiscard]] int32_t GetNeedExp(int32_t level) const noexcept;
  [[nodiscard]] const std::vector<NeedExp>& needExpInfos() const noexcept { return _needExpInfos; }

 private:
  std::vector<NeedExp> _needExpInfos;
};

}  // namespace Ostrelvane::Data
