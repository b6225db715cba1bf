#pragma once
#include "tables/LocalizationColumns.h"

namespace Ostrelvane::BGData {

// Mission texts that the text store never loads: an id found only here shows no text.
class LocalizationMission final
    : public TableDb::TableClass<LocalizationMission, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(LocalizationMission, LOCALIZATION_COLUMNS)
};

}  // namespace Ostrelvane::BGData
