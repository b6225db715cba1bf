#include "tables/ConstraintsUnlock.h"

#include "tables/TableChecks.h"
#include "tables/Tutorial.h"

namespace Ostrelvane::BGData {
namespace {

// The main menu reads the rules of its four buttons without testing for a row.
void CheckMainMenu(TableDb::CheckReport& report) {
  for (MenuType menu :
       {MenuType::menu_dna, MenuType::menu_shop, MenuType::menu_item, MenuType::menu_challenge}) {
    Checks::RequireRow<ConstraintsUnlock>(
        report, [&](ConstraintsUnlock& row) { return row.type() == menu; },
        fmt::format("{} has no row", Checks::Describe(menu)));
  }
}

void Rules(TableDb::TableRules& rules) {
  using N = ConstraintsUnlock::Names;
  rules.AddKey({N::type});
  rules.AddReference(N::tutorial, Tutorial::TableName, Tutorial::Names::idx, TableDb::NoRow::AtMostZero);
  rules.AddCheck(&CheckMainMenu);
}

}  // namespace

TABLEDB_REGISTER(ConstraintsUnlock, &Rules);

}  // namespace Ostrelvane::BGData
