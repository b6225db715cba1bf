#pragma once
// Two small table classes over the database, and content for them, shared by the tests.
#include <cstdint>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/TableClass.h"

#define SAMPLE_COLOR_MEMBERS(M) M(Red, 0) M(Green, 1) M(Blue, 2)
TABLEDB_ENUM(SampleColor, SAMPLE_COLOR_MEMBERS)

namespace Sample {

#define FRUIT_COLUMNS(COLUMN)      \
  COLUMN(name, RowName)            \
  COLUMN(weight, Int)              \
  COLUMN(price, Float)             \
  COLUMN(ripe, Bool)               \
  COLUMN(color, Enum<SampleColor>) \
  COLUMN(tags, IntList)            \
  COLUMN(origin, Vector2)          \
  COLUMN(note, String)

// Read-write, with derived ids.
class Fruit final : public TableDb::TableClass<Fruit, TableDb::Access::ReadWrite> {
  TABLEDB_TABLE(Fruit, FRUIT_COLUMNS)
};

#define CRATE_COLUMNS(COLUMN) \
  COLUMN(label, RowName)      \
  COLUMN(size, Int, TableDb::Id128{0x1111, 0x2222})

// Read-only, with given ids.
class Crate final : public TableDb::TableClass<Crate, TableDb::Access::ReadOnly> {
  TABLEDB_TABLE(Crate, CRATE_COLUMNS, TableDb::Id128{0xabc, 0xdef})
};

struct FruitRow {
  const char* name;
  int32_t weight;
  float price;
  bool ripe;
  int32_t color;
  std::vector<int32_t> tags;
  Engine::Vector2 origin;
  const char* note;
};

// Builds the Fruit table (and an empty Crate table unless told otherwise) in `db`.
void BuildFruit(TableDb::Database& db, const std::vector<FruitRow>& rows, bool withCrate = true);
// Replaces the content of Database::Default() by those rows.
void LoadFruit(const std::vector<FruitRow>& rows, bool withCrate = true);
// Apple, Pear, Plum, Apple again (a second row of the same name).
[[nodiscard]] std::vector<FruitRow> StandardFruit();

}  // namespace Sample
