/*
 * Guards the idx range that the shop tables share and gives them one way to reference reward
 * groups. A single map, filled table after table, holds the first row seen for each idx; a later
 * row of another table with that idx is reported.
 */
#include "tables/ShopChecks.h"

#include <fmt/format.h>

#include <unordered_map>

#include "tables/ShopDaily.h"
#include "tables/ShopGem.h"
#include "tables/ShopGold.h"
#include "tables/ShopPackage.h"
#include "tables/ShopPass.h"
#include "tables/ShopPeriodic.h"
#include "tables/ShopReward.h"
#include "tables/ShopSupply.h"

namespace Ostrelvane::BGData::ShopChecks {
namespace {

// The comma fold visits the tables in the order of the template arguments, so that order decides
// which of two clashing rows is reported.
template <typename... Tables>
void ForEachOffer(TableDb::CheckReport& report, std::unordered_map<int32_t, const TableDb::TableRow*>& seen) {
  (Tables::ForEachEntity([&](Tables& row) {
     auto [it, added] = seen.try_emplace(row.idx(), &row);
     // Within one table the key rule reports it.
     if (!added && &it->second->Meta() != &row.Meta()) {
       report.Error(row, Tables::Names::idx,
                    fmt::format("idx {} is already the offer of {} row {}", row.idx(),
                                it->second->Meta().Name(), it->second->Index()));
     }
   }),
   ...);
}

}  // namespace

void CheckIdxAcrossTables(TableDb::CheckReport& report) {
  std::unordered_map<int32_t, const TableDb::TableRow*> seen;
  ForEachOffer<ShopGem, ShopGold, ShopDaily, ShopPackage, ShopSupply, ShopPeriodic, ShopPass>(report, seen);
}

void AddRewardGroup(TableDb::TableRules& rules, std::string_view column) {
  rules.AddReference(column, ShopReward::TableName, ShopReward::Names::idx);
}

}  // namespace Ostrelvane::BGData::ShopChecks
