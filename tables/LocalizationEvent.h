#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the events: attendance, seven-day missions, medals and the growth fund.
class LocalizationEvent final : public TableDb::TableClass<LocalizationEvent, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(LocalizationEvent, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
