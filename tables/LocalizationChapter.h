#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Names and descriptions of the stage chapters and the texts of their missions.
class LocalizationChapter final : public TableDb::TableClass<LocalizationChapter, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationChapter, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
