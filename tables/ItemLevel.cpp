/*
 * Registers the key and the cost check of the level steps: group and level together identify a
 * row, and one pass over the rows reports unusable materials, negative costs and groups that mix
 * materials. The tests are independent, so one row can draw several errors.
 */
#include "tables/ItemLevel.h"

#include <map>

#include "tables/PaidCurrency.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckCosts(TableDb::CheckReport& report) {
  using N = ItemLevel::Names;
  // A refund over several steps is credited to the material of the last step, so one group pays
  // with one material.
  std::map<int32_t, RewardType> materials;
  ItemLevel::ForEachEntity([&](ItemLevel& step) {
    if (PaidCurrencyOf(step.item_type()) == CurrencyType::None) {
      report.Error(
          step, N::item_type,
          fmt::format("{} is no currency the item requests can take", Checks::Describe(step.item_type())));
    }
    // emplace keeps the material of the group's first row: gold, gem, gem in one group reports the
    // second and third rows.
    const auto [first, added] = materials.emplace(step.group_idx(), step.item_type());
    if (!added && first->second != step.item_type()) {
      report.Error(
          step, N::item_type,
          fmt::format("group {} already pays with {}", step.group_idx(), Checks::Describe(first->second)));
    }
    // Zero passes, in gold as in material.
    if (step.gold() < 0) report.Error(step, N::gold, fmt::format("a cost of {} gold", step.gold()));
    if (step.item_count() < 0) {
      report.Error(step, N::item_count, fmt::format("a cost of {}", step.item_count()));
    }
  });
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ItemLevel::Names::group_idx, ItemLevel::Names::level});
  rules.AddCheck(&CheckCosts);
}

}  // namespace

TABLEDB_REGISTER(ItemLevel, &Rules);

}  // namespace Ostrelvane::BGData
