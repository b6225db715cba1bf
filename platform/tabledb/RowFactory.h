#pragma once
#include <memory>

#include "platform/tabledb/Id128.h"
#include "platform/tabledb/TableRow.h"

namespace TableDb {

class TableMeta;

// Makes the row objects of one table class. A factory holds no state; the database makes every
// row of a table through the factory registered for the table's id (SchemaRegistry), and plain
// TableRow objects for a table without one.
class RowFactory {
 public:
  virtual ~RowFactory() = default;
  // Makes a row with a new row id and adds it at the end of the table. Without a table (null)
  // it logs an error and returns null.
  [[nodiscard]] virtual TableRow* NewEntity(TableMeta* meta) const = 0;
  // The same with the given row id; null (and a log line) when the table already has that id.
  [[nodiscard]] virtual TableRow* NewEntity(TableMeta* meta, Id128 id) const = 0;
};

namespace Detail {
// Shared by all factories: checks the table, hands the row to it and returns what it kept.
TableRow* AddMadeRow(TableMeta* meta, Id128 id, std::unique_ptr<TableRow> (*make)(TableMeta&, Id128));
Id128 NewRowId(TableMeta* meta);
}  // namespace Detail

// The factory of the table class Row (a TableRow subclass constructible from (TableMeta&, Id128),
// with this factory as a friend).
template <typename Row>
class TypedRowFactory final : public RowFactory {
 public:
  // Rows come back as TableRow: the row class is still incomplete where its factory is declared.
  [[nodiscard]] TableRow* NewEntity(TableMeta* meta) const override {
    return NewEntity(meta, Detail::NewRowId(meta));
  }
  [[nodiscard]] TableRow* NewEntity(TableMeta* meta, Id128 id) const override {
    return Detail::AddMadeRow(meta, id, &Make);
  }

 private:
  static std::unique_ptr<TableRow> Make(TableMeta& meta, Id128 id) {
    return std::unique_ptr<TableRow>(new Row(meta, id));
  }
};

// The factory of tables that have no table class: plain TableRow objects.
[[nodiscard]] const RowFactory& PlainRowFactory() noexcept;

}  // namespace TableDb
