#include "tables/Tutorial.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckNamedTutorials(TableDb::CheckReport& report) {
  for (int32_t idx :
       {Tutorial::FIRST_BATTLE, Tutorial::PATROL, Tutorial::DAILY_SHOP, Tutorial::SPECIAL_SKILL}) {
    Checks::RequireRow<Tutorial>(
        report, [&](Tutorial& row) { return row.idx() == idx; }, fmt::format("tutorial {} has no row", idx));
  }
  // The title scene sends the player to the first battle while the first FirstGameStart row is
  // not cleared, and the first battle shows tutorial 1000: they must be the same row.
  Tutorial* first = Tutorial::FindEntity(
      [](Tutorial& row) { return row.type() == TutorialStartCondition::FirstGameStart; });
  if (first == nullptr) {
    report.Error(Tutorial::TableName, "no FirstGameStart row");
  } else if (first->idx() != Tutorial::FIRST_BATTLE) {
    report.Error(*first, Tutorial::Names::type,
                 fmt::format("the first FirstGameStart row must be tutorial {}", Tutorial::FIRST_BATTLE));
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({Tutorial::Names::idx});
  rules.AddCheck(&CheckNamedTutorials);
}

}  // namespace

TABLEDB_REGISTER(Tutorial, &Rules);

}  // namespace Ostrelvane::BGData
