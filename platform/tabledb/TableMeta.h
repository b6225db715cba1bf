#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/tabledb/Column.h"
#include "platform/tabledb/Id128.h"
#include "platform/tabledb/RowFactory.h"
#include "platform/tabledb/TableRow.h"
#include "platform/tabledb/UnloadNotice.h"

namespace TableDb {

class Database;

// The filter that accepts every row, and the "sort" that keeps row order.
struct AcceptAll {
  template <typename Row>
  constexpr bool operator()(const Row&) const noexcept {
    return true;
  }
};
struct RowOrder {};

// One table of a database: its columns and its rows, in the order of the content. Owned by its
// database; lives until the database unloads it (announced on Unloaded first, then on each
// column's). Main thread only.
class TableMeta {
 public:
  TableMeta(const TableMeta&) = delete;  // rows, columns and handles point at it
  TableMeta& operator=(const TableMeta&) = delete;
  ~TableMeta();

  [[nodiscard]] Id128 Id() const noexcept { return _id; }
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] Database& Owner() const noexcept { return *_db; }
  // The factory that made this table's rows.
  [[nodiscard]] const RowFactory& Factory() const noexcept { return *_factory; }
  [[nodiscard]] UnloadNotice& Unloaded() noexcept { return _unloaded; }

  // Columns.
  [[nodiscard]] int32_t CountColumns() const noexcept { return static_cast<int32_t>(_columns.size()); }
  [[nodiscard]] Column& GetColumn(int32_t index) const { return *_columns.at(static_cast<size_t>(index)); }
  // Any kind; null when the table has no column with that id.
  [[nodiscard]] Column* FindColumn(Id128 id) const noexcept;
  // The row-name column, or null.
  [[nodiscard]] RowNameColumn* NameColumn() const noexcept { return _nameColumn; }
  // Adds a column whose rows all hold the kind's default value. Null when the id is taken or when
  // a second row-name column is asked for.
  Column* AddColumn(ColumnKind kind, Id128 id, std::string name);
  template <typename C>
  C* AddColumn(Id128 id, std::string name) {
    return static_cast<C*>(AddColumn(C::KIND, id, std::move(name)));
  }

  // Rows.
  [[nodiscard]] int32_t CountEntities() const noexcept { return static_cast<int32_t>(_rows.size()); }
  // Null outside 0 .. count - 1.
  [[nodiscard]] TableRow* GetEntity(int32_t index) const noexcept;
  [[nodiscard]] TableRow* GetEntity(Id128 id) const noexcept;
  // The first row in row order with that name.
  [[nodiscard]] TableRow* GetEntity(std::string_view name) const;

  // The first row in row order that the filter accepts; without a filter the row at position 0.
  [[nodiscard]] TableRow* FindEntity() const noexcept { return GetEntity(0); }
  template <typename Filter>
  [[nodiscard]] TableRow* FindEntity(Filter&& filter) const {
    for (const auto& row : _rows) {
      if (filter(*row)) return row.get();
    }
    return nullptr;
  }

  // Appends the accepted rows to result, in row order or sorted by the strict weak order `less`.
  template <typename Filter = AcceptAll, typename Sort = RowOrder>
  void FindEntities(std::vector<TableRow*>& result, Filter&& filter = {}, Sort&& less = {}) const {
    const size_t first = result.size();
    for (const auto& row : _rows) {
      if (filter(*row)) result.push_back(row.get());
    }
    if constexpr (!std::is_same_v<std::decay_t<Sort>, RowOrder>) {
      std::stable_sort(result.begin() + static_cast<std::ptrdiff_t>(first), result.end(),
                       [&](TableRow* a, TableRow* b) { return less(*a, *b); });
    }
  }

  // Calls action for each accepted row, in row order or sorted by `less`. Rows that the action
  // adds are not visited.
  template <typename Action, typename Filter = AcceptAll, typename Sort = RowOrder>
  void ForEachEntity(Action&& action, Filter&& filter = {}, Sort&& less = {}) const {
    if constexpr (std::is_same_v<std::decay_t<Sort>, RowOrder>) {
      const size_t count = _rows.size();
      for (size_t i = 0; i < count; ++i) {
        TableRow& row = *_rows[i];
        if (filter(row)) action(row);
      }
    } else {
      std::vector<TableRow*> rows;
      FindEntities(rows, filter, less);
      for (TableRow* row : rows) action(*row);
    }
  }

  // Makes a row through the table's factory, adds it at the end and announces it on the
  // database's event hub. The callback, when given, sees the row before the announcement. Null
  // when the given id is already taken.
  TableRow* NewEntity();
  TableRow* NewEntity(Id128 id);
  TableRow* NewEntity(const std::function<void(TableRow&)>& callback);

  // For row factories: takes a row made for this table and adds it at the end, giving every
  // column a default value for it unless the column already holds one. Null (and a log line)
  // when the row belongs to another table or its id is taken.
  TableRow* AdoptRow(std::unique_ptr<TableRow> row);
  // An id that no row of the table has.
  [[nodiscard]] Id128 NewRowId();

 private:
  friend class Database;
  friend class Column;
  friend class PackReader;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };

  TableMeta(Database& db, Id128 id, std::string name, const RowFactory& factory);
  TableRow* MakeAndAnnounce(Id128 id, const std::function<void(TableRow&)>* callback);
  void InvalidateNames() noexcept { _namesValid = false; }
  // The id index is built on first use, so loading many rows costs no index at all.
  void BuildIdIndex() const;
  void RaiseUnload();

  Database* _db;
  Id128 _id;
  std::string _name;
  const RowFactory* _factory;
  UnloadNotice _unloaded;
  std::vector<std::unique_ptr<Column>> _columns;
  std::unordered_map<Id128, int32_t, Id128Hash> _columnById;
  RowNameColumn* _nameColumn = nullptr;
  std::vector<std::unique_ptr<TableRow>> _rows;
  mutable std::unordered_map<Id128, int32_t, Id128Hash> _rowById;
  mutable bool _idsIndexed = true;
  bool _loading = false;  // rows come from a pack whose reader has checked their ids
  mutable std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> _rowByName;
  mutable bool _namesValid = false;
  uint64_t _newRowCount = 0;
};

}  // namespace TableDb
