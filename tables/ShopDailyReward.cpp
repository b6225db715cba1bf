/*
 * Registers the rules of the daily-shop goods: the key, and CheckGoods, which tests each row's
 * numbers and then looks for the good the tutorial needs.
 */
#include "tables/ShopDailyReward.h"

#include "tables/ShopChecks.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// A slot stores its good by idx, 0 meaning none yet, so a good below 1 can never be sold.
void CheckGoods(TableDb::CheckReport& report) {
  ShopDailyReward::ForEachEntity([&](ShopDailyReward& row) {
    if (row.idx() < 1) report.Error(row, ShopDailyReward::Names::idx, "a good's idx must be at least 1");
    // Zero passes: only a weight below 0 is reported.
    if (row.rarity() < 0)
      report.Error(row, ShopDailyReward::Names::rarity, "a draw weight cannot be negative");
    if (row.reward_count() < 1)
      report.Error(row, ShopDailyReward::Names::reward_count, "a good grants at least 1");
  });
  // Outside the loop because it concerns the whole table: an empty table gives no row errors
  // above, yet is still reported here.
  Checks::RequireRow<ShopDailyReward>(
      report, [](ShopDailyReward& r) { return r.idx() == ShopChecks::TUTORIAL_DAITLY_SHOP_REWARD_IDX; },
      fmt::format("good {}, which the daily-shop tutorial offers, has no row",
                  ShopChecks::TUTORIAL_DAITLY_SHOP_REWARD_IDX));
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopDailyReward::Names::idx});
  rules.AddCheck(&CheckGoods);
}

}  // namespace

TABLEDB_REGISTER(ShopDailyReward, &Rules);

}  // namespace Ostrelvane::BGData
