#include "platform/tabledb/RowFactory.h"

#include "platform/engine/Log.h"
#include "platform/tabledb/TableMeta.h"

namespace TableDb {
namespace Detail {

TableRow* AddMadeRow(TableMeta* meta, Id128 id, std::unique_ptr<TableRow> (*make)(TableMeta&, Id128)) {
  if (meta == nullptr) {
    Engine::Log::Error("TableDb", "a row cannot be made without a table");
    return nullptr;
  }
  return meta->AdoptRow(make(*meta, id));
}

Id128 NewRowId(TableMeta* meta) {
  return meta != nullptr ? meta->NewRowId() : Id128{};
}

}  // namespace Detail

const RowFactory& PlainRowFactory() noexcept {
  static const TypedRowFactory<TableRow> factory;
  return factory;
}

}  // namespace TableDb
