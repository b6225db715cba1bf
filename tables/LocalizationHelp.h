#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the help and feedback screens.
class LocalizationHelp final : public TableDb::TableClass<LocalizationHelp, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(LocalizationHelp, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
