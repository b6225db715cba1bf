#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "tables/BattleEnums.h"
#include "tables/CurrencyType.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

// Per game mode, whether and how a dead player may be revived, with the ad revivals used today
// as the backend last reported them.
class Revival {
 public:
  class RevivalInfo {
   public:
    class CostInfo {
     public:
      RevivalCostType type = RevivalCostType::None;
      int32_t value = 0;
    };

    // The first cost of that type, or null.
    [[nodiscard]] const CostInfo* GetCostInfo(RevivalCostType type) const noexcept;
    void SetAdCount(int32_t adCount) noexcept { curAdCount = adCount; }

    GameModeType gameMode = GameModeType::None;
    bool adRevival = false;
    int32_t adRevivalDailyCount = 0;  // -1: no limit
    std::vector<CostInfo> costInfos;
    int32_t revivalCountPerGame = 0;
    int32_t curAdCount = 0;
  };

  void Initialize();
  [[nodiscard]] const RevivalInfo* GetRevivalInfo(GameModeType type) const noexcept;
  // Nothing for a mode without a rule.
  void SetAdCount(GameModeType type, int32_t adCount) noexcept;
  [[nodiscard]] static CurrencyType CostTypeToCurrencyType(RevivalCostType type) noexcept;

 private:
  std::vector<RevivalInfo> _revivalInfos;
};

}  // namespace Ostrelvane::Data
