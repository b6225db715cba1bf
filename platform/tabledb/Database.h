#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/tabledb/EventHub.h"
#include "platform/tabledb/Id128.h"
#include "platform/tabledb/LoadResult.h"
#include "platform/tabledb/Schema.h"
#include "platform/tabledb/TableMeta.h"

namespace TableDb {

// An in-memory column store of tables found by id. Content comes from a pack (Load) or is built
// in place (AddTable, then the tables' AddColumn and NewEntity). Main thread only.
//
// Loading new content first reads the whole pack; a pack that is refused leaves the current
// content as it was. Accepted content replaces the current one: every table and then each of its
// columns announces its unload, and only then are they destroyed, so pointers to tables, columns
// and rows of the old content must be dropped in those notifications.
class Database {
 public:
  Database();
  Database(const Database&) = delete;  // tables point back at their database
  Database& operator=(const Database&) = delete;
  ~Database();  // unloads, with the notifications

  // The database of the current runtime, which the table classes read; made empty with the
  // runtime and destroyed with it. With no runtime (tools, tests of plain data) one process-wide
  // database that no runtime sees.
  [[nodiscard]] static Database& Default();

  // Reads a pack (Pack.h). On failure logs the reason and keeps the current content.
  LoadResult Load(std::span<const uint8_t> pack);
  LoadResult LoadFile(const std::filesystem::path& path);
  // Takes over the tables of `content` (left empty), as a load would.
  void Replace(Database& content);
  void Unload();
  // True once content was loaded, replaced or built, until Unload.
  [[nodiscard]] bool IsLoaded() const noexcept { return _loaded; }

  [[nodiscard]] TableMeta* FindTable(Id128 id) const noexcept;
  [[nodiscard]] int32_t CountTables() const noexcept { return static_cast<int32_t>(_tables.size()); }
  [[nodiscard]] TableMeta& GetTable(int32_t index) const { return *_tables.at(static_cast<size_t>(index)); }
  // Adds an empty table whose rows are made by the factory registered for its id (plain rows
  // when none is). Null when the id is taken.
  TableMeta* AddTable(Id128 id, std::string name);
  // The same for a table as its class declares it, with all its columns.
  TableMeta* AddTable(const TableSchema& schema);

  [[nodiscard]] EventHub& Events() noexcept { return _events; }

 private:
  std::vector<std::unique_ptr<TableMeta>> _tables;
  std::unordered_map<Id128, TableMeta*, Id128Hash> _byId;
  EventHub _events;
  bool _loaded = false;
};

}  // namespace TableDb
