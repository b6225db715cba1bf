#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Names of the stat bonuses and the formats of their values.
class LocalizationAbility final : public TableDb::TableClass<LocalizationAbility, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationAbility, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
