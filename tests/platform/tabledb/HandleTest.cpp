/*
 * Tests the cached handles through which table classes such as Fruit and Crate reach their table
 * and columns in the default database. A handle looks its target up on first use and is emptied
 * when the database is reloaded. The tests swap in content that is shorter, incomplete, mistyped
 * or made by another row class, and check that reads give defaults and log lines instead of stale
 * or wrong data. The last test covers the notice that tells listeners of an unload.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/tabledb/Pack.h"
#include "tests/platform/tabledb/SampleTables.h"

namespace {

using Sample::Crate;
using Sample::Fruit;
using TableDb::Database;

TEST(Handles, ReloadResetsEveryHandleAndRowsReadTheNewContent) {
  Sample::LoadFruit(Sample::StandardFruit());
  // This read fills the weight handle, which gives the reload something to empty.
  ASSERT_EQ(Fruit::GetEntity(0)->weight(), 150);
  ASSERT_TRUE(Fruit::_ufle12jhs77_weight.IsFilled());

  auto rows = Sample::StandardFruit();
  rows[0].weight = 999;
  rows[0].note = "reloaded";
  rows.resize(2);
  Database staging;
  Sample::BuildFruit(staging, rows);
  ASSERT_TRUE(Database::Default().Load(TableDb::Pack::Write(staging)).Ok());

  // The unload emptied every cached handle; the next use looks up the new tables.
  EXPECT_FALSE(Fruit::_metaDefault.IsFilled());
  EXPECT_FALSE(Fruit::_ufle12jhs77_weight.IsFilled());
  EXPECT_FALSE(Fruit::_ufle12jhs77_note.IsFilled());
  EXPECT_NE(Fruit::MetaDefault(), nullptr);
  EXPECT_EQ(Fruit::CountEntities(), 2);
  EXPECT_EQ(Fruit::GetEntity(0)->weight(), 999);
  EXPECT_EQ(Fruit::GetEntity(0)->note(), "reloaded");
  EXPECT_EQ(Fruit::_weight(), Fruit::MetaDefault()->FindColumn(Fruit::ColumnDefs[1].id));
}

TEST(Handles, MissingTableLogsOnEveryUseAndYieldsNone) {
  Sample::LoadFruit(Sample::StandardFruit(), /*withCrate=*/false);
  Engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Crate::MetaDefault(), nullptr);
    // A failed lookup is not remembered, so each use tries again and logs again; three passes give
    // three lines.
    EXPECT_FALSE(Crate::_metaDefault.IsFilled());
  }
  EXPECT_EQ(log.Count("table 0000000000000abc-0000000000000def (Crate) is not in the database"), 3);
  log.Clear();
  EXPECT_EQ(Crate::CountEntities(), 0);
  EXPECT_EQ(Crate::FindEntity(), nullptr);
  EXPECT_EQ(Crate::_size(), nullptr);
  EXPECT_EQ(log.Count("(Crate) is not in the database"), 3);
}

TEST(Handles, MissingOrMistypedColumnLogsOnEveryUseAndReadsDefault) {
  // Content whose Fruit table lacks `note` and holds `weight` as text.
  Database bad;
  TableDb::TableMeta* table = bad.AddTable(Fruit::TableId, "Fruit");
  table->AddColumn(TableDb::ColumnKind::RowName, Fruit::ColumnDefs[0].id, "name");
  // The id is the one Fruit expects, but the column holds text where weight should be an int; note
  // is not added at all.
  table->AddColumn(TableDb::ColumnKind::String, Fruit::ColumnDefs[1].id, "weight");
  ASSERT_NE(table->Factory().NewEntity(table), nullptr);
  Database::Default().Replace(bad);

  Engine::LogCapture log;
  Fruit* row = Fruit::GetEntity(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->note(), "");
  EXPECT_EQ(row->note(), "");
  EXPECT_EQ(log.Count("(note) is not in table Fruit"), 2);
  EXPECT_EQ(row->weight(), 0);
  EXPECT_EQ(Fruit::_weight(), nullptr);
  // One line comes from row->weight() and one from Fruit::_weight(). The capture is not cleared,
  // so the write below brings the count to 3.
  EXPECT_EQ(log.Count("(weight) of table Fruit holds string values, not int"), 2);
  row->set_weight(5);  // nothing to write to; logged, no crash
  EXPECT_EQ(log.Count("(weight) of table Fruit holds string values, not int"), 3);
}

TEST(Handles, EnumValueNamingNoMemberReadsBackAsItsInteger) {
  auto rows = Sample::StandardFruit();
  rows[1].color = 77;
  Sample::LoadFruit(rows);
  EXPECT_EQ(static_cast<int32_t>(Fruit::GetEntity(1)->color()), 77);
  EXPECT_EQ(TableDb::EnumName(Fruit::GetEntity(1)->color()), "");
  EXPECT_EQ(TableDb::EnumName(Fruit::GetEntity(2)->color()), "Blue");
  Fruit::GetEntity(2)->set_color(static_cast<SampleColor>(-3));
  // Reads the column directly, without the enum type, to show that -3 was stored unchanged.
  EXPECT_EQ(Fruit::_color()->Get(2), -3);
}

TEST(Handles, ATableWhoseRowsAreOfAnotherClassIsRefused) {
  // Rows made by another factory would be handed out as the wrong class.
  Database content;
  TableDb::TableMeta* plain = content.AddTable(TableDb::Id128{9, 9}, "Other");
  ASSERT_EQ(&plain->Factory(), &TableDb::PlainRowFactory());
  ASSERT_NE(plain->Factory().NewEntity(plain), nullptr);
  Database::Default().Replace(content);

  TableDb::MetaCache cache{TableDb::Id128{9, 9}, "Other", &Fruit::_factory};
  Engine::LogCapture log;
  EXPECT_EQ(cache.Get(), nullptr);
  EXPECT_EQ(log.Count("rows that its table class did not make"), 1);
  // Without an expected factory there is nothing to compare, so the same table is accepted.
  TableDb::MetaCache untyped{TableDb::Id128{9, 9}, "Other"};
  EXPECT_NE(untyped.Get(), nullptr);
}

class CountingListener final : public TableDb::UnloadListener {
 public:
  explicit CountingListener(TableDb::UnloadListener* detachOther = nullptr) : _other(detachOther) {}
  void OnUnload(TableDb::UnloadNotice& notice) override {
    ++calls;
    if (_other != nullptr) notice.Detach(*_other);
  }
  int calls = 0;

 private:
  TableDb::UnloadListener* _other;
};

TEST(Handles, UnloadNoticeSkipsListenersDetachedWhileRaising) {
  TableDb::UnloadNotice notice;
  CountingListener second;
  CountingListener first(&second);
  // Order matters: first runs before second and detaches it, so second is never called and one
  // listener remains.
  notice.Attach(first);
  notice.Attach(second);
  notice.Raise();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
  EXPECT_EQ(notice.Count(), 1u);
}

}  // namespace
