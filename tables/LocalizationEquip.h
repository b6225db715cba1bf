#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the equipment screens: grades, sorting, level-up, level-down and compose.
class LocalizationEquip final : public TableDb::TableClass<LocalizationEquip, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationEquip, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
