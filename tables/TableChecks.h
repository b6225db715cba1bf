#pragma once
// Helpers of the tables' own content checks (the rules that the data validator runs).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/tabledb/Enum.h"
#include "platform/tabledb/Schema.h"

namespace Ostrelvane::BGData::Checks {

// The defaults of the game constants of the same names, which the checks hold the content to.
inline constexpr int32_t CHAPTER_MAX = 10;
inline constexpr int32_t SKILL_MAX_LEVEL = 3;

// "SKILL_WEAPON_CLAW (5)", or "77" for a value naming no member.
template <typename E>
std::string Describe(E value) {
  const std::string_view name = TableDb::EnumName(value);
  const auto number = static_cast<int32_t>(value);
  return name.empty() ? fmt::format("{}", number) : fmt::format("{} ({})", name, number);
}

// The rules of a table whose one rule is its key `idx`.
template <typename Row>
void KeyByIdx(TableDb::TableRules& rules) {
  rules.AddKey({Row::Names::idx});
}

// Reports a missing required row: no row of the table that `accept` takes.
template <typename Row, typename Accept>
void RequireRow(TableDb::CheckReport& report, Accept accept, std::string message) {
  if (Row::FindEntity(accept) == nullptr) report.Error(Row::TableName, std::move(message));
}

// Reports every chapter from 1 to CHAPTER_MAX that no row names through `chapterOf`.
template <typename Row, typename ChapterOf>
void RequireChapters(TableDb::CheckReport& report, ChapterOf chapterOf, std::string_view what) {
  std::set<int32_t> chapters;
  Row::ForEachEntity([&](Row& row) { chapters.insert(chapterOf(row)); });
  for (int32_t chapter = 1; chapter <= CHAPTER_MAX; ++chapter) {
    if (!chapters.contains(chapter))
      report.Error(Row::TableName, fmt::format("chapter {} has no {}", chapter, what));
  }
}

// Checks that the rows of each key stand in ascending levels from 1, without gaps, in row order.
// Returns the highest level of each key.
template <typename Row, typename KeyOf>
std::map<int32_t, int32_t> CheckLevelRuns(TableDb::CheckReport& report, KeyOf keyOf) {
  std::map<int32_t, int32_t> last;
  Row::ForEachEntity([&](Row& row) {
    const int32_t key = static_cast<int32_t>(keyOf(row));
    const int32_t expected = last.contains(key) ? last[key] + 1 : 1;
    if (row.level() != expected) {
      report.Error(
          row, Row::Names::level,
          fmt::format("level {} of {} follows level {}; the levels of one skill run 1, 2, 3... in row order",
                      row.level(), Describe(keyOf(row)), expected - 1));
    }
    last[key] = std::max(last.contains(key) ? last[key] : 0, row.level());
  });
  return last;
}

}  // namespace Ostrelvane::BGData::Checks
