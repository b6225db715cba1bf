/*
 * Checks the pack format from ids up to the load at start. A sample database is written to bytes,
 * loaded into a second one and compared, then damaged or hand-made packs are offered to a default
 * database that already holds rows. Each refusal must name its reason, log once and leave those
 * rows alone. The last test adds the stricter check that a pack matches the registered table
 * classes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/engine/Log.h"
#include "platform/tabledb/Pack.h"
#include "tests/common/TempDir.h"
#include "tests/platform/tabledb/SampleTables.h"

namespace {

using TableDb::Database;
using TableDb::Id128;

std::vector<uint8_t> StandardPack() {
  Database db;
  Sample::BuildFruit(db, Sample::StandardFruit());
  return TableDb::Pack::Write(db);
}

TEST(Id128, DerivedIdsAreCompileTimeAndDistinct) {
  static_assert(Id128::Of("Fruit") == Sample::Fruit::TableId);
  // An empty second part still changes the id, and the border between parts counts: "ab" with "c"
  // and "a" with "bc" would both join to "abc".
  static_assert(Id128::Of("Fruit") != Id128::Of("Fruit", ""));
  static_assert(Id128::Of("ab", "c") != Id128::Of("a", "bc"));
  // Crate declares its table id and the id of its size column, so neither is derived from a name.
  static_assert(Sample::Crate::TableId == Id128{0xabc, 0xdef});
  static_assert(Sample::Crate::ColumnDefs[1].id == Id128{0x1111, 0x2222});
  // FNV-1a of nothing is its offset basis.
  EXPECT_EQ(Id128::Of(""), (Id128{0x6c62272e07bb0142ULL, 0x62b821756295c58dULL}));
  // Each half is padded to 16 hex digits, so the text has a fixed length.
  EXPECT_EQ((Id128{0xabc, 0x1}).ToString(), "0000000000000abc-0000000000000001");
}

TEST(Pack, RoundTripKeepsEveryKindRowIdsAndOrder) {
  Database source;
  Sample::BuildFruit(source, Sample::StandardFruit());
  std::vector<uint8_t> bytes = TableDb::Pack::Write(source);

  Database loaded;
  ASSERT_TRUE(loaded.Load(bytes).Ok());
  ASSERT_EQ(loaded.CountTables(), 2);
  TableDb::TableMeta* a = source.FindTable(Sample::Fruit::TableId);
  TableDb::TableMeta* b = loaded.FindTable(Sample::Fruit::TableId);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->CountEntities(), 4);
  ASSERT_EQ(b->CountColumns(), a->CountColumns());
  // Row ids travel in the pack, so a row can be found by the same id after loading.
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(b->GetEntity(r)->Id(), a->GetEntity(r)->Id());
  auto* plum = b->GetEntity(2);
  EXPECT_EQ(plum->Name(), "Plum");
  const auto& specs = Sample::Fruit::ColumnDefs;
  // The casts are unchecked and rely on the order in FRUIT_COLUMNS: index 1 is the Int column
  // weight, index 2 the Float column price, and so on. Reordering the columns means changing these
  // indexes and casts too.
  EXPECT_EQ(static_cast<TableDb::IntColumn*>(b->FindColumn(specs[1].id))->Get(2), 40);
  EXPECT_FLOAT_EQ(static_cast<TableDb::FloatColumn*>(b->FindColumn(specs[2].id))->Get(1), 0.75f);
  EXPECT_TRUE(static_cast<TableDb::BoolColumn*>(b->FindColumn(specs[3].id))->Get(2));
  EXPECT_EQ(static_cast<TableDb::EnumColumn*>(b->FindColumn(specs[4].id))->Get(2), 2);
  EXPECT_EQ(static_cast<TableDb::IntListColumn*>(b->FindColumn(specs[5].id))->Get(3),
            (std::vector<int32_t>{9, 9, 9}));
  EXPECT_EQ(static_cast<TableDb::Vector2Column*>(b->FindColumn(specs[6].id))->Get(0),
            (Engine::Vector2{1.5f, -2.0f}));
  EXPECT_EQ(static_cast<TableDb::StringColumn*>(b->FindColumn(specs[7].id))->Get(3), "second apple");
  // Writing the loaded content again gives the same bytes.
  EXPECT_EQ(TableDb::Pack::Write(loaded), bytes);
}

// A valid header around a hand-made payload, to reach the checks behind the checksum.
struct PayloadBuilder {
  std::vector<uint8_t> bytes;
  template <typename T>
  PayloadBuilder& Put(T v) {
    // The value is copied byte for byte, so the type of the argument sets the width of the field.
    // Callers therefore spell out uint32_t, int32_t or uint8_t where the width matters.
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
    return *this;
  }
  PayloadBuilder& Text(std::string_view s) {
    // A text is its length in four bytes, then its characters without a terminator.
    Put(static_cast<uint32_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  PayloadBuilder& Id(uint64_t a, uint64_t b) { return Put(a).Put(b); }
  // A table of one row and one column of the given kind, whose value bytes follow.
  PayloadBuilder& Table(uint64_t id, uint8_t kind) {
    // The order is table id, name, row count, column count, the row id {7, 7}, then the column's
    // id, name and kind. The caller appends the one value, for example four bytes for kind 0.
    return Id(id, 0).Text("T").Put(uint32_t{1}).Put(uint32_t{1}).Id(7, 7).Id(1, 1).Text("c").Put(kind);
  }
};

TEST(Pack, RefusesDamagedTruncatedAndForeignPacks) {
  const std::vector<uint8_t> good = StandardPack();
  struct Case {
    const char* what;
    // The bytes are made only when the case runs; the lambdas that capture good by reference need
    // it to outlive the loop.
    std::function<std::vector<uint8_t>()> bytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "truncated"},
      {"short header", [&] { return std::vector<uint8_t>(good.begin(), good.begin() + 20); }, "truncated"},
      {"foreign", [] { return std::vector<uint8_t>(64, 'x'); }, "not a table pack"},
      {"newer version",
       [&] {
         auto b = good;
         // Byte 8 belongs to the version in the header, and the error must report the 2 written
         // here.
         b[8] = 2;
         return b;
       },
       "version 2"},
      {"truncated payload", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 5); }, "truncated"},
      {"trailing bytes",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       },
       "follow the payload"},
      {"flipped bit",
       [&] {
         auto b = good;
         // Flipping a bit keeps the length, so the size checks pass and the checksum has to catch
         // it.
         b[b.size() / 2] ^= 0x10;
         return b;
       },
       "checksum"},
      {"unknown kind", [] { return TableDb::Pack::Wrap(PayloadBuilder().Table(1, 9).bytes, 1); },
       "unknown column kind"},
      {"bool of 2", [] { return TableDb::Pack::Wrap(PayloadBuilder().Table(1, 2).Put(uint8_t{2}).bytes, 1); },
       "a bool holds 2"},
      {"same table twice",
       [] {
         // Both tables are complete and the count of 2 is right, which leaves the repeated id as
         // the only reason to refuse.
         PayloadBuilder p;
         p.Table(1, 0).Put(int32_t{5}).Table(1, 0).Put(int32_t{5});
         return TableDb::Pack::Wrap(p.bytes, 2);
       },
       "same id"},
      {"huge row count",
       [] {
         // The payload claims 4294967295 rows and then ends, so the count has to be refused
         // against the bytes that are there.
         return TableDb::Pack::Wrap(PayloadBuilder().Id(1, 0).Text("T").Put(0xffffffffu).Put(0u).bytes, 1);
       },
       "cannot fit"},
      {"huge list",
       [] { return TableDb::Pack::Wrap(PayloadBuilder().Table(1, 6).Put(0x7fffffffu).bytes, 1); },
       "list runs past"},
      {"table count too high",
       [] { return TableDb::Pack::Wrap(PayloadBuilder().Table(1, 0).Put(int32_t{5}).bytes, 2); },
       "ends inside"},
      {"payload after tables",
       [] { return TableDb::Pack::Wrap(PayloadBuilder().Table(1, 0).Put(int32_t{5}).bytes, 0); },
       "follow the last table"},
  };

  // The rows loaded here are counted after each case to show that a refused load replaces nothing.
  Sample::LoadFruit(Sample::StandardFruit());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::LogCapture log;
    TableDb::LoadResult result = Database::Default().Load(c.bytes());
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
    EXPECT_EQ(log.Count("table pack refused"), 1);
    // What was loaded before is still there.
    EXPECT_EQ(Sample::Fruit::CountEntities(), 4);
  }
}

TEST(Pack, AValidHandMadePayloadLoads) {
  // The same builder calls with a correct table count are accepted, so the refusals above come
  // from the one thing each case changes.
  auto bytes = TableDb::Pack::Wrap(PayloadBuilder().Table(1, 0).Put(int32_t{42}).bytes, 1);
  Database db;
  ASSERT_TRUE(db.Load(bytes).Ok());
  EXPECT_EQ(static_cast<TableDb::IntColumn&>(db.FindTable({1, 0})->GetColumn(0)).Get(0), 42);
}

// The load at start refuses a pack that passes every byte check but does not hold the registered
// tables (Fruit and Crate here) as their classes declare them.
TEST(Pack, TheLoadAtStartRefusesAPackThatLacksARegisteredTableOrColumn) {
  using TableDb::ColumnDef;
  using TableDb::ColumnKind;
  // A pack of Crate as declared and Fruit with the columns `alter` leaves, or without Fruit.
  auto pack = [](const std::function<void(std::vector<ColumnDef>&)>& alter, bool withFruit = true) {
    Database db;
    db.AddTable(Sample::Crate::Schema());
    if (withFruit) {
      std::vector<ColumnDef> columns(std::begin(Sample::Fruit::ColumnDefs),
                                     std::end(Sample::Fruit::ColumnDefs));
      // The change is made to a copy, so the declared columns of Fruit stay as they are for the
      // next case.
      alter(columns);
      TableDb::TableMeta* fruit = db.AddTable(Sample::Fruit::TableId, "Fruit");
      for (const ColumnDef& c : columns) fruit->AddColumn(c.kind, c.id, std::string(c.name));
      (void)fruit->Factory().NewEntity(fruit);
    }
    return TableDb::Pack::Write(db);
  };
  auto keep = [](std::vector<ColumnDef>&) {};
  struct Case {
    const char* what;
    // Unlike the cases above, these packs are built while the list is filled, before the first
    // load.
    std::vector<uint8_t> bytes;
    const char* error;  // null: accepted
  };
  const std::vector<Case> cases = {
      {"complete", pack(keep), nullptr},
      {"no Fruit table", pack(keep, false), "lacks the table Fruit"},
      {"no price column", pack([](auto& c) { c.erase(c.begin() + 2); }), "Fruit lacks its column price"},
      {"price as int", pack([](auto& c) { c[2].kind = ColumnKind::Int; }),
       "column price of the table Fruit holds int values, not float"},
      {"an extra column", pack([](auto& c) {
         c.push_back({"extra", TableDb::Id128{5, 5}, ColumnKind::Int, nullptr});
       }),
       "holds a column extra it does not declare"},
      {"damaged", std::vector<uint8_t>(64, 'x'), "not a table pack"},
  };

  TestCommon::TempDir dir;
  const auto file = dir.Path() / "tables.pack";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The accepted case replaces the default content with its single row, so the four rows are
    // loaded again for each case.
    Sample::LoadFruit(Sample::StandardFruit());
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. Truncating drops the rest of a longer pack from the case before.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    Engine::LogCapture log;
    TableDb::LoadResult result = TableDb::Pack::LoadComplete(Database::Default(), file);
    if (c.error == nullptr) {
      EXPECT_TRUE(result.Ok()) << result.Error();
      // The pack holds one Fruit row; a count of 4 would mean the old content was still there.
      EXPECT_EQ(Sample::Fruit::CountEntities(), 1);
      continue;
    }
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find(c.error), std::string::npos) << result.Error();
    EXPECT_EQ(log.Count("table pack refused"), 1);
    EXPECT_EQ(Sample::Fruit::CountEntities(), 4) << "what was loaded before stays";
  }
  // The plain load reads what it is given: the check belongs to the game's start.
  EXPECT_TRUE(Database::Default().Load(pack(keep, false)).Ok());
}

}  // namespace
