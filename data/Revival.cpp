/*
 * Builds one revival rule per table row and answers lookups by game mode with the first match. The
 * rules come from the table, while curAdCount starts at 0 and changes only through SetAdCount, so
 * Initialize must run first or the count is dropped.
 */
#include "data/Revival.h"

#include "tables/Revival.h"

namespace Ostrelvane::Data {

void Revival::Initialize() {
  BGData::Revival::ForEachEntity([&](BGData::Revival& row) {
    RevivalInfo info;
    info.gameMode = row.gamemode();
    info.adRevival = row.ad_revival();
    info.adRevivalDailyCount = row.ad_revival_daily_count();
    // The three cost column pairs become a list in column order without the None slots: Gem, None,
    // RevivalCoin leaves two entries.
    for (auto [type, value] :
         {std::pair{row.cost_type_1(), row.cost_value_1()}, std::pair{row.cost_type_2(), row.cost_value_2()},
          std::pair{row.cost_type_3(), row.cost_value_3()}}) {
      if (type != RevivalCostType::None) info.costInfos.push_back({type, value});
    }
    info.revivalCountPerGame = row.revival_count_per_game();
    _revivalInfos.push_back(std::move(info));
  });
}

const Revival::RevivalInfo::CostInfo* Revival::RevivalInfo::GetCostInfo(RevivalCostType type) const noexcept {
  for (const CostInfo& cost : costInfos) {
    if (cost.type == type) return &cost;
  }
  return nullptr;
}

const Revival::RevivalInfo* Revival::GetRevivalInfo(GameModeType type) const noexcept {
  for (const RevivalInfo& info : _revivalInfos) {
    if (info.gameMode == type) return &info;
  }
  return nullptr;
}

void Revival::SetAdCount(GameModeType type, int32_t adCount) noexcept {
  for (RevivalInfo& info : _revivalInfos) {
    // Returning here stops at the first match, the same rule GetRevivalInfo hands out.
    if (info.gameMode == type) return info.SetAdCount(adCount);
  }
}

CurrencyType Revival::CostTypeToCurrencyType(RevivalCostType type) noexcept {
  switch (type) {
    case RevivalCostType::RevivalCoin:
      return CurrencyType::RevivalCoin;
    case RevivalCostType::Gem:
      return CurrencyType::Gem;
    default:
      return CurrencyType::None;
  }
}

}  // namespace Ostrelvane::Data
