#include "tables/StageNeedExp.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

// The battle asks for the row of the next level at every level-up: the levels run without gaps,
// and a level that needs no experience would be reached at once.
void CheckLevels(TableDb::CheckReport& report) {
  int32_t expected = 1;
  StageNeedExp::ForEachEntity([&](StageNeedExp& row) {
    if (row.level() != expected) {
      report.Error(row, StageNeedExp::Names::level,
                   fmt::format("level {} where level {} was expected", row.level(), expected));
    } else if (row.level() > 1 && row.need_exp() <= 0) {
      report.Error(row, StageNeedExp::Names::need_exp, "a level above 1 needs experience above 0");
    }
    expected = row.level() + 1;
  });
  if (expected == 1) report.Error(StageNeedExp::TableName, "the table has no levels");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({StageNeedExp::Names::level});
  rules.AddCheck(&CheckLevels);
}

}  // namespace

TABLEDB_REGISTER(StageNeedExp, &Rules);

}  // namespace Ostrelvane::BGData
