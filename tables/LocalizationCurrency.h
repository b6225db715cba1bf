#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Names and descriptions of the currencies and materials.
class LocalizationCurrency final
    : public TableDb::TableClass<LocalizationCurrency, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationCurrency, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
