#pragma once
#include <cstdint>
#include <vector>

namespace Ostrelvane::Data {

// The profile levels: the experience each needs and what reaching it grants.
class Profile {
 public:
  class LevelInfo {
   public:
    int32_t level = 0;
    int32_t needExp = 0;  // from the level below
    int32_t rewardGemCount = 0;
    int32_t rewardEnergyCount = 0;
  };

  void Initialize();
  [[nodiscard]] const LevelInfo* GetLevelInfo(int32_t level) const noexcept;
  // level + 1, at most maxLevel.
  [[nodiscard]] int32_t GetNexLevel(int32_t level) const noexcept {
    return level + 1 < _maxLevel ? level + 1 : _maxLevel;
  }
  [[nodiscard]] bool IsMaxLevel(int32_t level) const noexcept { return level == _maxLevel; }
  [[nodiscard]] int32_t maxLevel() const noexcept { return _maxLevel; }
  [[nodiscard]] const std::vector<LevelInfo>& levelInfos() const noexcept { return _levelInfos; }

 private:
  int32_t _maxLevel = 0;
  std::vector<LevelInfo> _levelInfos;
};

}  // namespace Ostrelvane::Data
