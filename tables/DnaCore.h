#pragma once
#include "platform/tabledb/TableClass.h"
#include "tables/DnaSample.h"

namespace Ostrelvane::BGData {

// The nodes of the evolution tree's second track, one core per stage; the same columns as DnaSample.
class DnaCore final : public TableDb::TableClass<DnaCore, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(DnaCore, DNA_NODE_COLUMNS)
};

}  // namespace Ostrelvane::BGData
