/*
 * Registers the rules of the package table, tested from two sides: every row must carry a package
 * category, and each package the game names by constant must exist under its expected category.
 * CheckPackages does both; Rules adds it beside the key, the reward-group rule and the text check
 * on names.
 */
#include "tables/ShopPackage.h"

#include "tables/ShopChecks.h"
#include "tables/TableChecks.h"
#include "tables/TextIds.h"

namespace Ostrelvane::BGData {
namespace {

// The accepted values are not one range: 4 and 7 to 10 pass, but 5 (Supply) and 6 (Pass) between
// them do not. A category added to the enum is rejected until it is listed here.
bool IsPackageCategory(ShopCategoryType type) {
  switch (type) {
    case ShopCategoryType::Package:
    case ShopCategoryType::FirstPayment:
    case ShopCategoryType::ChapterPackage:
    case ShopCategoryType::NeedPackage:
    case ShopCategoryType::MonthlyPackage:
      return true;
    default:
      return false;
  }
}

// The packages that the game names by constant, with the category it looks them up under.
void CheckPackages(TableDb::CheckReport& report) {
  ShopPackage::ForEachEntity([&](ShopPackage& row) {
    if (!IsPackageCategory(row.type())) {
      report.Error(row, ShopPackage::Names::type,
                   fmt::format("{} is no package category", Checks::Describe(row.type())));
    }
  });
  const std::pair<int32_t, ShopCategoryType> named[] = {
      {ShopChecks::NEED_PACKAGE_IDX, ShopCategoryType::NeedPackage},
      {ShopChecks::MONTHLY_PACKAGE_IDX, ShopCategoryType::MonthlyPackage},
      {ShopChecks::PREMIUM_MONTHLY_PACKAGE_IDX, ShopCategoryType::MonthlyPackage},
      {ShopChecks::ADSKIP_PACKAGE_IDX, ShopCategoryType::Package}};
  for (const auto& entry : named) {
    const int32_t idx = entry.first;
    const ShopCategoryType category = entry.second;
    ShopPackage* row = ShopPackage::FindEntity([&](ShopPackage& r) { return r.idx() == idx; });
    if (row == nullptr) {
      report.Error(ShopPackage::TableName, fmt::format("package {} has no row", idx));
    } else if (row->type() != category) {
      // The loop above cannot catch this: a MonthlyPackage row at ADSKIP_PACKAGE_IDX has a valid
      // package category, just not the one used to look it up.
      report.Error(*row, ShopPackage::Names::type,
                   fmt::format("package {} is looked up as {}", idx, Checks::Describe(category)));
    }
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ShopPackage::Names::idx});
  ShopChecks::AddRewardGroup(rules, ShopPackage::Names::reward_group);
  rules.AddCheck(&CheckPackages);
  rules.AddCheck(&TextIds::Check<ShopPackage, ShopPackage::Names::name>);
}

}  // namespace

TABLEDB_REGISTER(ShopPackage, &Rules);

}  // namespace Ostrelvane::BGData
