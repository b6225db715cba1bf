#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the start-up, connection, maintenance and error messages.
class LocalizationSystem final : public TableDb::TableClass<LocalizationSystem, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationSystem, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
