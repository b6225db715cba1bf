#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tables/RewardType.h"

namespace Ostrelvane::Data {

// How each kind of battle pickup looks, one record per row of the DropItem table.
class DropItem {
 public:
  class DropItemInfo {
   public:
    RewardType rewardType = RewardType::NONE;
    int32_t value = 0;  // what the pickup carries when the drop itself carries 0
    std::string resourceName;
    float size = 0;
  };

  void Initialize();
  // The first record of that kind, or null.
  [[nodiscard]] const DropItemInfo* GetDropItemInfo(RewardType rewardType) const noexcept;
  [[nodiscard]] const std::vector<DropItemInfo>& dropItemInfos() const noexcept { return _dropItemInfos; }

 private:
  std::vector<DropItemInfo> _dropItemInfos;
};

}  // namespace Ostrelvane::Data
