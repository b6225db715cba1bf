#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Names and descriptions of the weapon, active, passive, special and equipment skills.
class LocalizationSkill final : public TableDb::TableClass<LocalizationSkill, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(LocalizationSkill, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
