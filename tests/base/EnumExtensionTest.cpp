/*
 * Checks lookups between enum values and their names, using the DebuffType name table in both
 * directions, and then checks the table itself.
 */
#include "base/EnumExtension.h"

#include <gtest/gtest.h>

#include "base/DebuffType.h"

using namespace Ostrelvane::EnumExtension;

TEST(EnumExtension, NamesMatchIgnoringCaseAndUnknownNamesAreNone) {
  EXPECT_EQ(ParseToEnum<DebuffType>("SLOW"), DebuffType::Slow);
  EXPECT_EQ(ParseToEnum<DebuffType>("bleeding"), DebuffType::Bleeding);
  EXPECT_EQ(ParseToEnum<DebuffType>("None"), DebuffType::None);
  EXPECT_EQ(ParseToInt<DebuffType>("knockBack"), 7);
  EXPECT_EQ(ParseToEnum<DebuffType>("Slo"), std::nullopt);
  EXPECT_EQ(ParseToEnum<DebuffType>("Slow "), std::nullopt);
  EXPECT_EQ(ParseToEnum<DebuffType>(""), std::nullopt);
  // Only names are matched: digits do not parse, even though 7 is the number that "knockBack"
  // gives.
  EXPECT_EQ(ParseToInt<DebuffType>("7"), std::nullopt);
  EXPECT_EQ(NameOf(DebuffType::Freezing), "Freezing");
  EXPECT_EQ(NameOf(static_cast<DebuffType>(99)), "");
}

TEST(EnumExtension, EveryDebuffTypeIsNamedOnceWithItsValue) {
  const auto& entries = Ostrelvane::EnumNames<DebuffType>::ENTRIES;
  ASSERT_EQ(std::size(entries), 8u);
  for (size_t i = 0; i < std::size(entries); ++i) {
    // Entry i must hold value i, so the table runs from 0 to 7 without a gap or a repeat.
    EXPECT_EQ(static_cast<size_t>(entries[i].value), i);
    EXPECT_EQ(ParseToEnum<DebuffType>(entries[i].name), entries[i].value);
  }
}
