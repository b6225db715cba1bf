#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Texts of the shop: offer names, labels and countdowns.
class LocalizationShop final : public TableDb::TableClass<LocalizationShop, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationShop, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
