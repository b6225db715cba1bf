#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/CurrencyType.h"
#include "tables/DnaType.h"

namespace Ostrelvane::BGData {

#define DNA_NODE_COLUMNS(COLUMN)            \
  COLUMN(idx, Int)                          \
  COLUMN(unlock_idx, Int)                   \
  COLUMN(unlock_level, Int)                 \
  COLUMN(dna_type, Enum<DnaType>)           \
  COLUMN(icon, String)                      \
  COLUMN(name, RowName)                     \
  COLUMN(desc, String)                      \
  COLUMN(currency_type, Enum<CurrencyType>) \
  COLUMN(currency_value, Int)               \
  COLUMN(ab_idx, Int)

// The nodes of the evolution tree's main track. `idx` is unique over DnaSample and DnaCore together;
// `unlock_idx` names the node (of either table) levelled before this one, 0 for none; `ab_idx` the
// Abilities row the node grants.
class DnaSample final : public TableDb::TableClass<DnaSample, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(DnaSample, DNA_NODE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
