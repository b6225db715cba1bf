/*
 * Resolves a row's name through its table at each call, since the row stores none.
 */
#include "platform/tabledb/TableRow.h"

#include "platform/tabledb/TableMeta.h"

namespace TableDb {

const std::string& TableRow::Name() const noexcept {
  const RowNameColumn* names = _meta->NameColumn();
  return names != nullptr ? names->Get(_index) : RowNameColumn::Fallback();
}

}  // namespace TableDb
