#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the lobby, menus, popups and buttons; the text store loads it first.
class LocalizationInfo final : public TableDb::TableClass<LocalizationInfo, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationInfo, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
