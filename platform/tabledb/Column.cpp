/*
 * Lets the column template in the header log a bad index or invalidate names without seeing the
 * table class defined.
 */
#include "platform/tabledb/Column.h"

#include "platform/engine/Log.h"
#include "platform/tabledb/TableMeta.h"

namespace TableDb {

void Column::LogBadIndex(int32_t index) const {
  Engine::Log::Error("TableDb", "no row {} in column {} of table {} ({} rows)", index, _name, _meta->Name(),
                     Size());
}

void Column::NamesChanged() const {
  _meta->InvalidateNames();
}

}  // namespace TableDb
