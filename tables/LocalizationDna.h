#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Names and descriptions of the evolution nodes.
class LocalizationDna final : public TableDb::TableClass<LocalizationDna, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationDna, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
