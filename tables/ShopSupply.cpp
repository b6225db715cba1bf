#include "tables/ShopSupply.h"

#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// A normal draw group is optional (0 = none); one that is named draws at least once. A guarantee
// with a group comes due every `target` draws and gives `count` draws, so both must be at least 1.
void CheckDraws(TableDb::CheckReport& report) {
  using N = ShopSupply::Names;
  ShopSupply::ForEachEntity([&](ShopSupply& row) {
    if (row.reward_group() > 0 && row.gacha_count() < 1) {
      report.Error(row, N::gacha_count, "a purchase draws at least once");
    }
    const struct {
      int32_t group, target, count;
      std::string_view column;
    } guarantees[] = {{row.confirm_reward_group_01(), row.confirm_reward_01_target_count(),
                       row.confirm_reward_count_01(), N::confirm_reward_group_01},
                      {row.confirm_reward_group_02(), row.confirm_reward_02_target_count(),
                       row.confirm_reward_count_02(), N::confirm_reward_group_02},
                      {row.confirm_reward_group_03(), row.confirm_reward_03_target_count(),
                       row.confirm_reward_count_03(), N::confirm_reward_group_03}};
    for (const auto& g : guarantees) {
      if (g.group > 0 && (g.target < 1 || g.count < 1)) {
        report.Error(row, g.column, "a guarantee needs a target count and a draw count of at least 1");
      }
    }
  });
}

// The shop screen shows every box by its first option; a box without one would show nothing to buy.
void CheckBoxes(TableDb::CheckReport& report) {
  for (const auto& member : TableDb::EnumInfoOf<ShopSupplyCategoryType>().members) {
    const auto box = static_cast<ShopSupplyCategoryType>(member.value);
    Checks::RequireRow<ShopSupply>(
        report, [&](ShopSupply& row) { return row.category() == box; },
        fmt::format("the supply box {} has no option", Checks::Describe(box)));
  }
}

void Rules(TableDb::TableRules& rules) {
  using N = ShopSupply::Names;
  rules.AddKey({N::idx});
  rules.AddCheck(&CheckDraws).AddCheck(&CheckBoxes);
  rules.AddCheck(&TextIds::Check<ShopSupply, N::name, N::desc, N::desc_sub>);
}

}  // namespace

TABLEDB_REGISTER(ShopSupply, &Rules);

}  // namespace Ostrelvane::BGData
