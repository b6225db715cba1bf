/*
 * Checks how the typed table classes find, filter, create and announce rows in the default
 * database. The fixture loads the four standard fruit rows and an empty crate table before each
 * test, so a rename or an added row in one test does not reach the next. The tests then go through
 * the static calls of Fruit and Crate and compare the results by row position or by row pointer.
 * The last test settles at compile time what a read-only class offers.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/platform/tabledb/SampleTables.h"

namespace {

using Sample::Crate;
using Sample::Fruit;
using TableDb::Id128;

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { Sample::LoadFruit(Sample::StandardFruit()); }
};

TEST_F(LookupTest, ByPositionIdAndName) {
  ASSERT_EQ(Fruit::CountEntities(), 4);
  Fruit* pear = Fruit::GetEntity(1);
  ASSERT_NE(pear, nullptr);
  EXPECT_EQ(pear->name(), "Pear");
  EXPECT_EQ(pear->Index(), 1);
  EXPECT_EQ(pear->weight(), 180);
  // With four rows the valid positions are 0 to 3, so these are the first misses on either side.
  EXPECT_EQ(Fruit::GetEntity(-1), nullptr);
  EXPECT_EQ(Fruit::GetEntity(4), nullptr);

  // BuildFruit derives each row id from "Fruit" and the row number as text, so "2" leads to the
  // Plum row.
  EXPECT_EQ(Fruit::GetEntity(Id128::Of("Fruit", "2")), Fruit::GetEntity(2));
  EXPECT_EQ(Fruit::GetEntity(Id128{1, 2}), nullptr);

  // Two rows named Apple: the first in row order is found.
  EXPECT_EQ(Fruit::GetEntity(std::string_view("Apple")), Fruit::GetEntity(0));
  // The miss comes first, so that the hit after the rename can only come from the setter.
  EXPECT_EQ(Fruit::GetEntity(std::string_view("Quince")), nullptr);
  // A name written through a setter is found under its new name.
  Fruit::GetEntity(3)->set_name("Quince");
  EXPECT_EQ(Fruit::GetEntity(std::string_view("Quince")), Fruit::GetEntity(3));
}

TEST_F(LookupTest, EveryKindReadsItsValue) {
  Fruit* apple = Fruit::GetEntity(0);
  EXPECT_FLOAT_EQ(apple->price(), 0.5f);
  EXPECT_TRUE(apple->ripe());
  EXPECT_EQ(apple->color(), SampleColor::Red);
  EXPECT_EQ(apple->tags(), (std::vector<int32_t>{1, 2}));
  // The extra parentheses keep the macro from splitting the braced value at its commas.
  EXPECT_EQ(apple->origin(), (Engine::Vector2{1.5f, -2.0f}));
  EXPECT_EQ(apple->note(), "crisp");
}

TEST_F(LookupTest, FindWithAndWithoutPredicate) {
  EXPECT_EQ(Fruit::FindEntity(), Fruit::GetEntity(0));
  EXPECT_EQ(Fruit::FindEntity([](Fruit& f) { return f.weight() < 100; }), Fruit::GetEntity(2));
  EXPECT_EQ(Fruit::FindEntity([](Fruit& f) { return f.weight() > 1000; }), nullptr);
  // An empty table has no first row.
  EXPECT_EQ(Crate::CountEntities(), 0);
  EXPECT_EQ(Crate::FindEntity(), nullptr);
}

TEST_F(LookupTest, FindEntitiesAndForEachFilterAndSort) {
  // Without a comparison the matches keep row order: Apple is row 0 and Plum row 2.
  auto ripe = Fruit::FindEntities([](Fruit& f) { return f.ripe(); });
  ASSERT_EQ(ripe.size(), 2u);
  EXPECT_EQ(ripe[0]->name(), "Apple");
  EXPECT_EQ(ripe[1]->name(), "Plum");

  // The vector starts with Pear (180). The four appended rows are sorted among themselves to 40,
  // 120, 150, 180; sorting the whole vector would put 120 at position 1.
  std::vector<Fruit*> result{Fruit::GetEntity(1)};
  Fruit::FindEntities(TableDb::AcceptAll{}, &result,
                      [](Fruit& a, Fruit& b) { return a.weight() < b.weight(); });
  ASSERT_EQ(result.size(), 5u);  // appended after what was there
  EXPECT_EQ(result[1]->weight(), 40);
  EXPECT_EQ(result[4]->weight(), 180);

  std::vector<int32_t> visited;
  Fruit::ForEachEntity([&](Fruit& f) { visited.push_back(f.Index()); });
  EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 3}));
  visited.clear();
  // Weights above 100 are 150, 180 and 120 in rows 0, 1 and 3; falling weight visits them as 1, 0,
  // 3.
  Fruit::ForEachEntity([&](Fruit& f) { visited.push_back(f.Index()); },
                       [](Fruit& f) { return f.weight() > 100; },
                       [](Fruit& a, Fruit& b) { return a.weight() > b.weight(); });
  EXPECT_EQ(visited, (std::vector<int32_t>{1, 0, 3}));
}

TEST_F(LookupTest, NewRowsComeFromTheFactoryAndAreAnnounced) {
  std::vector<std::string> announced;
  // The handler reads the name "Fig", so the announcement has to follow the initializer. It writes
  // to a local by reference and is therefore unsubscribed before the test ends.
  auto token = Fruit::Events().EntityAdded.Subscribe([&](TableDb::TableMeta& table, TableDb::TableRow& row) {
    EXPECT_EQ(&table, Fruit::MetaDefault());
    announced.push_back(static_cast<Fruit&>(row).name());
  });
  Fruit* fig = Fruit::NewEntity([](Fruit& f) {
    f.set_name("Fig");
    f.set_tags({3, 1});
  });
  ASSERT_NE(fig, nullptr);
  EXPECT_EQ(fig->Index(), 4);
  EXPECT_EQ(fig->weight(), 0);  // new rows hold default values
  EXPECT_EQ(Fruit::GetEntity(std::string_view("Fig")), fig);
  EXPECT_EQ(announced, (std::vector<std::string>{"Fig"}));

  Fruit* withId = Fruit::NewEntity(Id128{5, 5});
  ASSERT_NE(withId, nullptr);
  EXPECT_EQ(Fruit::GetEntity(Id128{5, 5}), withId);
  {
    // The inner scope ends this capture before the next one starts.
    Engine::LogCapture log;
    EXPECT_EQ(Fruit::NewEntity(Id128{5, 5}), nullptr);  // the id is taken
    EXPECT_EQ(log.Count("already has a row"), 1);
  }
  // Four loaded rows, Fig and the row with id {5, 5} make six; the refused duplicate adds none.
  EXPECT_EQ(Fruit::CountEntities(), 6);
  Fruit::Events().EntityAdded.Unsubscribe(token);

  Engine::LogCapture log;
  EXPECT_EQ(Fruit::Factory().NewEntity(nullptr), nullptr);
  EXPECT_EQ(log.Count("without a table"), 1);
}

// Asking through a template parameter turns a missing member into false; naming Crate directly in
// the expression would stop the build.
template <typename T>
concept HasSetter = requires(T& row) {
  row.set_size(1);
};
template <typename T>
concept HasNewEntity = requires {
  T::NewEntity();
};

TEST_F(LookupTest, ReadOnlyClassesHaveNoSettersAndNoNewEntity) {
  static_assert(!HasSetter<Crate>);
  static_assert(!HasNewEntity<Crate>);
  static_assert(HasNewEntity<Fruit>);
  static_assert(requires(Fruit & f) {
    f.set_weight(1);
    f.set_color(SampleColor::Blue);
    f.set_origin({1, 2});
  });
}

}  // namespace
