/*
 * Keys the profile levels by their number and demands a row for level 1, the one level a new
 * account cannot do without.
 */
#include "tables/ProfileExp.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

void CheckFirstLevel(TableDb::CheckReport& report) {
  // An account starts at level 1.
  Checks::RequireRow<ProfileExp>(
      report, [](ProfileExp& r) { return r.level() == 1; }, "level 1 has no row");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ProfileExp::Names::level});
  rules.AddCheck(&CheckFirstLevel);
}

}  // namespace

TABLEDB_REGISTER(ProfileExp, &Rules);

}  // namespace Ostrelvane::BGData
