/*
 * Checks a list built around a public vector, `array`: its editing calls, its bounds checks and
 * its copies.
 */
#include "base/ReorderableArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using Ostrelvane::ReorderableArray;

TEST(ReorderableArray, LengthIsACapacityAndCopyFromReplacesTheItems) {
  ReorderableArray<int> list(5);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_GE(list.array.capacity(), 5u);

  // Ten items go past the requested capacity, and CopyFrom must drop them all instead of
  // appending.
  for (int i = 0; i < 10; ++i) list.Add(i);
  list.CopyFrom(std::vector<int>{7, 8, 9});
  EXPECT_EQ(list.array, (std::vector<int>{7, 8, 9}));

  list.CopyFrom(list);  // from itself: the items stay
  EXPECT_EQ(list.array, (std::vector<int>{7, 8, 9}));

  list.Insert(3, 10);  // at the end is allowed
  list.Insert(0, 6);
  EXPECT_EQ(list.array, (std::vector<int>{6, 7, 8, 9, 10}));
  EXPECT_TRUE(list.Remove(8));
  EXPECT_FALSE(list.Remove(42));
  list.RemoveAt(0);
  // The edits leave 7, 9, 10.
  EXPECT_EQ(list.IndexOf(10), 2);
  EXPECT_EQ(list.IndexOf(6), -1);
  EXPECT_FALSE(list.Contains(6));
  EXPECT_FALSE(list.IsReadOnly());

  std::vector<int> target(5, 0);
  // Three items starting at slot 2 exactly fill slots 2 to 4; starting at 3, the last would need
  // slot 5, so the copy throws.
  list.CopyTo(target, 2);
  EXPECT_EQ(target, (std::vector<int>{0, 0, 7, 9, 10}));
  EXPECT_THROW(list.CopyTo(target, 3), std::out_of_range);
}

TEST(ReorderableArray, IndexesOutsideTheListFail) {
  ReorderableArray<int> list;
  list.Add(1);
  EXPECT_EQ(list[0], 1);
  list[0] = 2;
  EXPECT_EQ(list[0], 2);
  EXPECT_THROW((void)list[1], std::out_of_range);
  EXPECT_THROW((void)list[-1], std::out_of_range);
  EXPECT_THROW(list.RemoveAt(1), std::out_of_range);
  // Insert accepts an index equal to the count, here 1, so 2 is the first one too high.
  EXPECT_THROW(list.Insert(2, 5), std::out_of_range);
  EXPECT_THROW(list.Insert(-1, 5), std::out_of_range);
  // The failed calls must leave the list as it was.
  EXPECT_EQ(list.Count(), 1);
}

TEST(ReorderableArray, CloneIsAPlainListSharingTheItems) {
  ReorderableArray<std::shared_ptr<int>> list;
  list.Add(std::make_shared<int>(1));
  list.Add(std::make_shared<int>(2));
  std::vector<std::shared_ptr<int>> copy = list.Clone();
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0], list[0]);
  EXPECT_EQ(copy[1], list[1]);
  // The clone holds its own shared pointers, so emptying the list does not free the integers.
  list.Clear();
  EXPECT_EQ(*copy[1], 2);
}
