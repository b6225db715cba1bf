#pragma once
// Helpers of the tables' own content checks (the rules that the data validator runs).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "platform/tabledb/Enum.h"
#include "platform/tabledb/Schema.h"
#include "tables/ConstraintList.h"

namespace Ostrelvane::BGData::Checks {

// The name of an int game constant; a name that the list of constants lacks does not compile.
class ConstantName {
 public:
  consteval ConstantName(const char* name) : _name(name) {  // NOLINT(google-explicit-constructor)
    bool known = false;
#define OSTR_CHECKS_FIND_CONSTANT(Type, Name, Fallback)                    \
  if (std::is_same_v<Type, int32_t> && _name == std::string_view(#Name)) { \
    known = true;                                                          \
    _default = static_cast<int32_t>(Fallback);                             \
  }
    OSTR_CONSTRAINTS(OSTR_CHECKS_FIND_CONSTANT)
#undef OSTR_CHECKS_FIND_CONSTANT
    if (!known) throw "not an int game constant";
  }
  [[nodiscard]] constexpr std::string_view Name() const noexcept {
    return _name;
  }
  [[nodiscard]] constexpr int32_t Default() const noexcept {
    return _default;
  }

 private:
  std::string_view _name;
  int32_t _default = 0;
};

// The constant as the content's Constraints rows give it, so that a designer who raises one is
// held to the new value; its built-in default when its row is missing or does not read as an int
// (the Constraints rules report that row).
[[nodiscard]] int32_t PackedInt(ConstantName name);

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

// Reports every chapter from 1 to the packed CHAPTER_MAX that no row names through `chapterOf`.
template <typename Row, typename ChapterOf>
void RequireChapters(TableDb::CheckReport& report, ChapterOf chapterOf, std::string_view what) {
  std::set<int32_t> chapters;
  Row::ForEachEntity([&](Row& row) { chapters.insert(chapterOf(row)); });
  const int32_t chapterMax = PackedInt("CHAPTER_MAX");
  for (int32_t chapter = 1; chapter <= chapterMax; ++chapter) {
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
