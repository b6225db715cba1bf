#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the challenge and gold mine modes.
class LocalizationGameMode final
    : public TableDb::TableClass<LocalizationGameMode, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(LocalizationGameMode, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
