/*
 * Holds the clear tiers to the order and values that the reward claim relies on. Rules ties the
 * five effect columns to the types in BattleEffectInfo and adds CheckTiers, which walks the rows
 * once and remembers the latest clear time of each chapter. Errors do not stop the walk, so one
 * row can yield several.
 */
#include "tables/GMChallengeClearInfo.h"

#include <map>

#include "tables/BattleEffectInfo.h"
#include "tables/PaidCurrency.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckTiers(TableDb::CheckReport& report) {
  using N = GMChallengeClearInfo::Names;
  // The reward claim counts the reached tiers and pays them by position.
  std::map<int32_t, float> lastTime;
  GMChallengeClearInfo::ForEachEntity([&](GMChallengeClearInfo& tier) {
    // Only a chapter's first tier is added; a later one gets the stored entry to compare with, so
    // rows of different chapters may interleave.
    const auto [last, added] = lastTime.emplace(tier.chapter(), tier.clear_time());
    if (!added) {
      if (!(tier.clear_time() > last->second)) {
        report.Error(tier, N::clear_time,
                     fmt::format("{} s after a tier of {} s; the tiers of chapter {} run by ascending time",
                                 tier.clear_time(), last->second, tier.chapter()));
      }
      // Stored even after an error, so each tier is measured against its direct predecessor: of
      // 60, 30, 45 only 30 is reported.
      last->second = tier.clear_time();
    }
    if (!(tier.clear_time() > 0)) {
      report.Error(tier, N::clear_time, fmt::format("a tier at {} s", tier.clear_time()));
    }
    // The claim pays random scrolls by draws and every other reward as a currency.
    const std::tuple<RewardType, int32_t, std::string_view> rewards[] = {
        {tier.reward_1_type(), tier.reward_1_count(), N::reward_1_type},
        {tier.reward_2_type(), tier.reward_2_count(), N::reward_2_type}};
    for (const auto& [type, count, column] : rewards) {
      if (type == RewardType::NONE) continue;
      if (PaidCurrencyOf(type) == CurrencyType::None) {
        report.Error(tier, column, fmt::format("{} is no reward the claim can pay", Checks::Describe(type)));
      }
      // A count of 0 passes, and the count beside a NONE reward is not examined.
      if (count < 0) report.Error(tier, column, fmt::format("a reward of {}", count));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  using N = GMChallengeClearInfo::Names;
  for (std::string_view effect : {N::effect_1, N::effect_2, N::effect_3, N::effect_4, N::effect_5}) {
    rules.AddReference(effect, BattleEffectInfo::TableName, BattleEffectInfo::Names::type,
                       TableDb::NoRow::Zero);
  }
  rules.AddCheck(&CheckTiers);
}

}  // namespace

TABLEDB_REGISTER(GMChallengeClearInfo, &Rules);

}  // namespace Ostrelvane::BGData
