/*
 * Registers the two sample tables and fills them for the tests. BuildFruit writes rows straight
 * into the columns of a given database, and LoadFruit builds in a staging database first and then
 * replaces the default content in one step.
 */
#include "tests/platform/tabledb/SampleTables.h"

namespace Sample {

TABLEDB_REGISTER(Fruit, nullptr);
TABLEDB_REGISTER(Crate, nullptr);

void BuildFruit(TableDb::Database& db, const std::vector<FruitRow>& rows, bool withCrate) {
  TableDb::TableMeta* table = db.AddTable(Fruit::Schema());
  auto* name = static_cast<TableDb::RowNameColumn*>(table->FindColumn(Fruit::ColumnDefs[0].id));
  // The index follows the order in FRUIT_COLUMNS, and the casts below must match the kind at each
  // index.
  auto column = [&](int i) { return table->FindColumn(Fruit::ColumnDefs[i].id); };
  for (size_t i = 0; i < rows.size(); ++i) {
    const FruitRow& r = rows[i];
    TableDb::TableRow* row =
        table->Factory().NewEntity(table, TableDb::Id128::Of("Fruit", std::to_string(i)));
    // The columns are written at the position the factory gave the new row, so cell and row stay
    // together.
    const int32_t at = row->Index();
    name->Set(at, r.name);
    static_cast<TableDb::IntColumn*>(column(1))->Set(at, r.weight);
    static_cast<TableDb::FloatColumn*>(column(2))->Set(at, r.price);
    static_cast<TableDb::BoolColumn*>(column(3))->Set(at, r.ripe);
    static_cast<TableDb::EnumColumn*>(column(4))->Set(at, r.color);
    static_cast<TableDb::IntListColumn*>(column(5))->Set(at, r.tags);
    static_cast<TableDb::Vector2Column*>(column(6))->Set(at, r.origin);
    static_cast<TableDb::StringColumn*>(column(7))->Set(at, r.note);
  }
  // Without this table a lookup test on Crate would have no empty table to ask.
  if (withCrate) db.AddTable(Crate::Schema());
}

void LoadFruit(const std::vector<FruitRow>& rows, bool withCrate) {
  TableDb::Database staging;
  BuildFruit(staging, rows, withCrate);
  TableDb::Database::Default().Replace(staging);
}

std::vector<FruitRow> StandardFruit() {
  return {
      {"Apple", 150, 0.5f, true, 0, {1, 2}, {1.5f, -2.0f}, "crisp"},
      {"Pear", 180, 0.75f, false, 1, {}, {0, 0}, ""},
      {"Plum", 40, 0.25f, true, 2, {7}, {3, 4}, "sour"},
      {"Apple", 120, 0.4f, false, 1, {9, 9, 9}, {-1, 1}, "second apple"},
  };
}

}  // namespace Sample
