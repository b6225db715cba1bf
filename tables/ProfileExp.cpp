#include "tables/ProfileExp.h"

namespace Ostrelvane::BGData {
namespace {

void CheckFirstLevel(TableDb::CheckReport& report) {
  // An account starts at level 1.
  if (ProfileExp::FindEntity([](ProfileExp& r) { return r.level() == 1; }) == nullptr) {
    report.Error(ProfileExp::TableName, "level 1 has no row");
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({ProfileExp::Names::level});
  rules.AddCheck(&CheckFirstLevel);
}

}  // namespace

TABLEDB_REGISTER(ProfileExp, &Rules);

}  // namespace Ostrelvane::BGData
