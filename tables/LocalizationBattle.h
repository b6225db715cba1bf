#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts shown in battle: alerts, speech bubbles, results.
class LocalizationBattle final : public TableDb::TableClass<LocalizationBattle, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationBattle, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
