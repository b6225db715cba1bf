#include "tables/GameSaveData.h"

namespace Ostrelvane::BGData {
namespace {

// The writes of a battle start land in the first row.
void CheckRow(TableDb::CheckReport& report) {
  if (GameSaveData::CountEntities() == 0) {
    report.Error(GameSaveData::TableName, "the game-start row is missing");
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddCheck(&CheckRow);
}

}  // namespace

TABLEDB_REGISTER(GameSaveData, &Rules);

}  // namespace Ostrelvane::BGData
