/*
 * Keeps the tables of one database and swaps their content as a whole. A load runs from LoadFile
 * to Load, which reads the pack into a scratch database and hands that to Replace only once the
 * read has succeeded. _tables owns the tables, while _byId holds bare pointers to them, so both
 * are filled and emptied together.
 */
#include "platform/tabledb/Database.h"

#include <memory>
#include <vector>

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"
#include "platform/tabledb/Pack.h"
#include "platform/tabledb/Schema.h"

namespace TableDb {
namespace {
// Far above any pack the game ships; a larger file is not one of ours.
constexpr size_t MAX_PACK_BYTES = size_t{1} << 30;
}  // namespace

Database::Database() = default;

Database::~Database() {
  Unload();
}

Database& Database::Default() {
  return Engine::RuntimeService<Database>::GetOrDetached();
}

LoadResult Database::Load(std::span<const uint8_t> pack) {
  // Reading into a local database means a pack that fails halfway leaves this one untouched; the
  // partial tables die with staging.
  Database staging;
  LoadResult result = Pack::Read(pack, staging);
  if (!result) {
    Engine::Log::Error("TableDb", "table pack refused: {}", result.Error());
    return result;
  }
  Replace(staging);
  return result;
}

LoadResult Database::LoadFile(const std::filesystem::path& path) {
  auto refuse = [](std::string why) {
    LoadResult result = LoadResult::Failure(std::move(why));
    Engine::Log::Error("TableDb", "table pack refused: {}", result.Error());
    return result;
  };
  // The kind is checked on the open itself, so a pipe at the path is refused, never waited on.
  std::vector<uint8_t> bytes;
  if (auto error = Base::ReadWholeFile(path, MAX_PACK_BYTES, bytes)) {
    if (error == std::errc::file_too_large)
      return refuse(fmt::format("cannot read {}: too large", path.string()));
    return refuse(
        fmt::format("cannot {} {}", Base::IsMissing(error) ? "open" : "read", Base::Describe(path, error)));
  }
  return Load(bytes);
}

// Handlers subscribed to this database's events stay, since _events is not taken over from
// content.
void Database::Replace(Database& content) {
  // Replacing a database with itself would otherwise unload the very tables it is meant to keep.
  if (&content == this) return;
  Unload();
  _tables = std::move(content._tables);
  _byId = std::move(content._byId);
  // A moved-from container has no guaranteed content, so clearing is what makes content truly
  // empty.
  content._tables.clear();
  content._byId.clear();
  content._loaded = false;
  // The tables still point at content, which in Load is a local about to be destroyed.
  for (auto& table : _tables) table->_db = this;
  _loaded = true;
}

void Database::Unload() {
  // Announce everything first, so listeners never see a half-destroyed database.
  for (auto& table : _tables) table->RaiseUnload();
  _byId.clear();
  _tables.clear();
  _loaded = false;
}

TableMeta* Database::FindTable(Id128 id) const noexcept {
  auto it = _byId.find(id);
  return it != _byId.end() ? it->second : nullptr;
}

TableMeta* Database::AddTable(Id128 id, std::string name) {
  if (_byId.contains(id)) {
    Engine::Log::Error("TableDb", "the database already has a table with the id of {}", name);
    return nullptr;
  }
  auto* table = new TableMeta(*this, id, std::move(name), SchemaRegistry::FactoryFor(id));
  _tables.emplace_back(table);
  _byId.emplace(id, table);
  _loaded = true;
  return table;
}

TableMeta* Database::AddTable(const TableSchema& schema) {
  TableMeta* table = AddTable(schema.id, std::string(schema.name));
  if (table == nullptr) return nullptr;
  for (const ColumnDef& column : schema.columns)
    table->AddColumn(column.kind, column.id, std::string(column.name));
  return table;
}

}  // namespace TableDb
