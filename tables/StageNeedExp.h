#pragma once
#include "platform/tabledb/TableClass.h"

namespace Ostrelvane::BGData {

#define STAGE_NEED_EXP_COLUMNS(COLUMN) \
  COLUMN(name, RowName)                \
  COLUMN(level, Int)                   \
  COLUMN(need_exp, Int)

// The experience the player character collects in a battle to rise into each battle level, counted
// from the level below. Key: `level`.
class StageNeedExp final : public TableDb::TableClass<StageNeedExp, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(StageNeedExp, STAGE_NEED_EXP_COLUMNS)
};

}  // namespace Ostrelvane::BGData
