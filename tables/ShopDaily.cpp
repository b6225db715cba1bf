#include "tables/ShopDaily.h"

#include "tables/ShopChecks.h"
#include "tables/ShopDailyReward.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// A purchase charges the good's own price: a paid slot's goods are paid in the slot's currency
// (the screen checks the balance in it), and an ad slot's claims are free.
void CheckSlots(TableDb::CheckReport& report) {
  Checks::RequireRow<ShopDaily>(
      report, [](ShopDaily& r) { return r.idx() == ShopChecks::TUTORIAL_DAITLY_SHOP_SLOT_IDX; },
      fmt::format("slot {}, which the daily-shop tutorial fills, has no row",
                  ShopChecks::TUTORIAL_DAITLY_SHOP_SLOT_IDX));
  ShopDaily::ForEachEntity([&](ShopDaily& slot) {
    const ShopCostType expected =
        slot.cost_type() == ShopCostType::Ad ? ShopCostType::None : slot.cost_type();
    ShopDailyReward::ForEachEntity([&](ShopDailyReward& good) {
      if (good.group_idx() != slot.daily_reward_group() || good.cost_type() == expected) return;
      report.Error(good, ShopDailyReward::Names::cost_type,
                   fmt::format("slot {} ({}) sells this good, which must then cost {}", slot.idx(),
                               Checks::Describe(slot.cost_type()), Checks::Describe(expected)));
    });
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopDaily::Names::idx});
  rules.AddReference(ShopDaily::Names::daily_reward_group, ShopDailyReward::TableName,
                     ShopDailyReward::Names::group_idx);
  rules.AddCheck(&CheckSlots);
  rules.AddCheck(&TextIds::Check<ShopDaily, ShopDaily::Names::name>);
}

}  // namespace

TABLEDB_REGISTER(ShopDaily, &Rules);

}  // namespace Ostrelvane::BGData
