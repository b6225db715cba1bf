#include "tables/CharacterStat.h"

namespace Ostrelvane::BGData {
namespace {

// The character data takes its base stats from the row at position 0.
void CheckFirstRow(TableDb::CheckReport& report) {
  if (CharacterStat::CountEntities() == 0) report.Error(CharacterStat::TableName, "the table has no row");
}

void Rules(TableDb::TableRules& rules) {
  rules.AddCheck(&CheckFirstRow);
}

}  // namespace

TABLEDB_REGISTER(CharacterStat, &Rules);

}  // namespace Ostrelvane::BGData
