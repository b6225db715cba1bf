/*
 * Checks the constants from both sides: each row needs a known type and a value that reads as it,
 * and each entry of OSTR_CONSTRAINTS needs a row of its own type. Rows that the list does not name
 * still get the first check. PackedInt reads a single integer from the table with the same parser.
 */
#include "tables/Constraints.h"

#include <charconv>
#include <map>
#include <type_traits>
#include <utility>

#include "tables/ConstraintList.h"
#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {
namespace {

struct Constant {
  std::string_view name;
  std::string_view type;
};

// Every constant the game has, with the type its row must give.
constexpr Constant CONSTANTS[] = {
#define OSTR_CONSTANT_ENTRY(Type, Name, Default) \
  {#Name, std::is_same_v<Type, float> ? std::string_view("float") : std::string_view("int")},
    OSTR_CONSTRAINTS(OSTR_CONSTANT_ENTRY)
#undef OSTR_CONSTANT_ENTRY
};

// The whole text must be one number in T's range. from_chars skips no leading blanks, and the end
// test refuses leftovers: as int, "12" reads, but "12a", " 12" and "" do not.
template <typename T>
bool ReadsAs(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Three parts separated by apostrophes, each read as T.
template <typename T>
bool ReadsAsVector(std::string_view text) {
  // The first two parts end at a mark and the third takes the rest: "1'2'3" reads, "1'2" lacks its
  // second mark, and "1'2'3'4" fails because "3'4" is no number.
  for (int part = 0; part < 3; ++part) {
    const size_t mark = part < 2 ? text.find('\'') : text.size();
    if (mark == std::string_view::npos || !ReadsAs<T>(text.substr(0, mark))) return false;
    text.remove_prefix(part < 2 ? mark + 1 : mark);
  }
  return text.empty();
}

bool ValueReads(std::string_view type, std::string_view value) {
  if (type == "int") return ReadsAs<int32_t>(value);
  if (type == "float") return ReadsAs<float>(value);
  if (type == "Vector3") return ReadsAsVector<float>(value);
  if (type == "Vector3Int") return ReadsAsVector<int32_t>(value);
  return false;
}

void CheckValues(TableDb::CheckReport& report) {
  using N = Constraints::Names;
  // The transparent comparator lets find take a string_view. For a repeated name, emplace keeps
  // the first row.
  std::map<std::string, const Constraints*, std::less<>> rows;
  Constraints::ForEachEntity([&](Constraints& row) {
    rows.emplace(row.name(), &row);
    if (row.type() != "int" && row.type() != "float" && row.type() != "Vector3" &&
        row.type() != "Vector3Int") {
      report.Error(row, N::type,
                   fmt::format("\"{}\" is none of int, float, Vector3 and Vector3Int", row.type()));
    } else if (!ValueReads(row.type(), row.value())) {
      report.Error(row, N::value, fmt::format("\"{}\" does not read as {}", row.value(), row.type()));
    }
  });
  for (const auto& [name, type] : CONSTANTS) {
    const auto it = rows.find(name);
    if (it == rows.end()) {
      report.Error(Constraints::TableName, fmt::format("the constant {} has no row", name));
    } else if (it->second->type() != type) {
      report.Error(*it->second, N::type, fmt::format("{} is {}, not {}", name, type, it->second->type()));
    }
  }
}

void Rules(TableDb::TableRules& rules) {
  rules.AddKey({Constraints::Names::name});
  rules.AddCheck(&CheckValues);
}

}  // namespace

TABLEDB_REGISTER(Constraints, &Rules);

namespace Checks {

// Gives the built-in default when the row is absent, is not an int or does not read, so a value
// that CheckValues reports is not used here.
int32_t PackedInt(ConstantName name) {
  const Constraints* row = Constraints::FindEntity([&](Constraints& r) { return r.name() == name.Name(); });
  if (row == nullptr || row->type() != "int" || !ReadsAs<int32_t>(row->value())) return name.Default();
  int32_t value = 0;
  std::from_chars(row->value().data(), row->value().data() + row->value().size(), value);
  return value;
}

}  // namespace Checks

}  // namespace Ostrelvane::BGData
