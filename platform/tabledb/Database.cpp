#include "platform/tabledb/Database.h"

#include <fstream>
#include <memory>
#include <new>

#include "platform/engine/Log.h"
#include "platform/engine/RuntimeService.h"
#include "platform/tabledb/Pack.h"
#include "platform/tabledb/Schema.h"

namespace TableDb {

Database::Database() = default;

Database::~Database() {
  Unload();
}

Database& Database::Default() {
  return Engine::RuntimeService<Database>::GetOrDetached();
}

LoadResult Database::Load(std::span<const uint8_t> pack) {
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
  // The whole file in one read: the load itself takes about as long as reading it byte by byte.
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(path, error);
  const std::uintmax_t size = regular ? std::filesystem::file_size(path, error) : 0;
  std::ifstream in(path, std::ios::binary);
  if (!in || error) return refuse(fmt::format("cannot open {}", path.string()));
  if (!regular) return refuse(fmt::format("cannot read {}: not a file", path.string()));
  // Left uninitialised: every byte is read over.
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
  if (bytes == nullptr) return refuse(fmt::format("cannot read {}: too large", path.string()));
  const auto wanted = static_cast<std::streamsize>(size);
  if (!in.read(reinterpret_cast<char*>(bytes.get()), wanted) || in.gcount() != wanted)
    return refuse(fmt::format("cannot read {}", path.string()));
  return Load(std::span<const uint8_t>(bytes.get(), size));
}

void Database::Replace(Database& content) {
  if (&content == this) return;
  Unload();
  _tables = std::move(content._tables);
  _byId = std::move(content._byId);
  content._tables.clear();
  content._byId.clear();
  content._loaded = false;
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
