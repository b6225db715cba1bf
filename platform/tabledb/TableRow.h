#pragma once
#include <cstdint>
#include <string>

#include "platform/tabledb/Id128.h"

namespace TableDb {

class TableMeta;
template <typename Row>
class TypedRowFactory;

// One row of a table. It holds no values: the table's columns hold them at the row's position.
// Rows are made by their table's row factory and owned by the table; a row pointer stays valid
// until the database unloads the table. Main thread only.
class TableRow {
 public:
  TableRow(const TableRow&) = delete;  // a row is a place in its table
  TableRow& operator=(const TableRow&) = delete;
  virtual ~TableRow() = default;

  [[nodiscard]] int32_t Index() const noexcept { return _index; }
  [[nodiscard]] TableMeta& Meta() const noexcept { return *_meta; }
  [[nodiscard]] Id128 Id() const noexcept { return _id; }
  // The value of the table's row-name column; empty when the table has none.
  [[nodiscard]] const std::string& Name() const noexcept;

 protected:
  // Only row factories make rows, and a row is made for a table: there is no row without one.
  TableRow(TableMeta& meta, Id128 id) noexcept : _meta(&meta), _id(id) {}

 private:
  friend class TableMeta;
  template <typename Row>
  friend class TypedRowFactory;

  TableMeta* _meta;
  Id128 _id;
  int32_t _index = -1;
};

}  // namespace TableDb
