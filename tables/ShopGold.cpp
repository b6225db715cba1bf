#include "tables/ShopGold.h"

#include "tables/ShopChecks.h"
#include "tables/ShopReward.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

bool IsTimedGold(RewardType type) {
  return type == RewardType::REWARD_GOLD_2H || type == RewardType::REWARD_GOLD_6H ||
         type == RewardType::REWARD_GOLD_24H;
}

// The daily reset renews the first daily offer and fails when there is none; an offer shows as
// its count the patrol gold of its group's first reward, which must be a timed-gold reward.
void CheckOffers(TableDb::CheckReport& report) {
  if (ShopGold::FindEntity([](ShopGold& r) { return r.cycle_type() == ShopCycleType::Daily; }) == nullptr) {
    report.Error(ShopGold::TableName, "no offer has the cycle type Daily, which the daily reset renews");
  }
  ShopGold::ForEachEntity([&](ShopGold& row) {
    ShopReward* first = ShopReward::FindEntity([&](ShopReward& r) { return r.idx() == row.reward(); });
    if (first != nullptr && !IsTimedGold(first->reward_type())) {
      report.Error(row, ShopGold::Names::reward,
                   fmt::format("the first reward of group {} is {}, not a timed-gold reward", row.reward(),
                               Checks::Describe(first->reward_type())));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopGold::Names::idx});
  ShopChecks::AddRewardGroup(rules, ShopGold::Names::reward);
  rules.AddCheck(&CheckOffers);
  rules.AddCheck(&TextIds::Check<ShopGold, ShopGold::Names::name>);
}

}  // namespace

TABLEDB_REGISTER(ShopGold, &Rules);

}  // namespace Ostrelvane::BGData
