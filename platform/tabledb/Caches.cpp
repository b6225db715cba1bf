/*
 * Fills and empties the table cache and checks columns for the column caches. Lookup finds a table
 * by id in the current default database and attaches the cache to that table's unload notice, so
 * OnUnload can clear the pointer before it dangles.
 */
#include "platform/tabledb/Caches.h"

#include "platform/engine/Log.h"
#include "platform/tabledb/Database.h"

namespace TableDb {

MetaCache::~MetaCache() {
  if (_meta != nullptr) _meta->Unloaded().Detach(*this);
}

TableMeta* MetaCache::Lookup() {
  if (_meta != nullptr) {  // of another runtime's database, which is still loaded
    _meta->Unloaded().Detach(*this);
    _meta = nullptr;
  }
  TableMeta* found = Database::Default().FindTable(_id);
  if (found == nullptr) {
    Engine::Log::Error("TableDb", "table {} ({}) is not in the database", _id, _name);
    return nullptr;
  }
  // Factories are compared by address, so the table must have been made with this very object.
  if (_factory != nullptr && &found->Factory() != _factory) {
    Engine::Log::Error("TableDb", "table {} ({}) holds rows that its table class did not make", _id, _name);
    return nullptr;
  }
  _meta = found;
  _world = Engine::Detail::CurrentWorld();
  _meta->Unloaded().Attach(*this);
  return _meta;
}

void MetaCache::OnUnload(UnloadNotice& notice) {
  // Detached here because the destructor skips that step once _meta is null.
  notice.Detach(*this);
  _meta = nullptr;
}

namespace Detail {

Column* LookupColumn(MetaCache& table, Id128 id, std::string_view name, ColumnKind kind) {
  TableMeta* meta = table.Get();
  if (meta == nullptr) return nullptr;  // already logged
  Column* column = meta->FindColumn(id);
  if (column == nullptr) {
    Engine::Log::Error("TableDb", "column {} ({}) is not in table {}", id, name, meta->Name());
    return nullptr;
  }
  // ColumnCache casts the result to its column class unchecked, so a wrong kind has to be stopped
  // here.
  if (column->Kind() != kind) {
    Engine::Log::Error("TableDb", "column {} ({}) of table {} holds {} values, not {}", id, name,
                       meta->Name(), ToString(column->Kind()), ToString(kind));
    return nullptr;
  }
  return column;
}

}  // namespace Detail
}  // namespace TableDb
