/*
 * Fills a table database from JSON sources and records what does not fit as issues instead of
 * stopping at the first. Sources and schemas are matched by table name in both directions, then
 * each matched source is parsed and walked row by row. A value goes through Store, which picks a
 * converter by the column's kind; the converter returns a value or leaves a reason that becomes
 * the issue's message. Rows are added in source order, so a row's position in the JSON array is
 * also its index in the columns.
 */
#include "tools/packer/ContentBuilder.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace Ostrelvane::Packer {
namespace {

using nlohmann::json;

// type_name() is just "number" for whole and fractional numbers alike, so these are told apart
// first. A literal such as 3.0 counts as fractional.
std::string KindOf(const json& v) {
  if (v.is_number_integer()) return "an integer";
  if (v.is_number_float()) return "a fractional number";
  return fmt::format("a {}", v.type_name());
}

// The value as an int32, or the reason it is not one.
std::optional<int32_t> AsInt(const json& v, std::string& error) {
  if (!v.is_number_integer()) {
    error = fmt::format("expects an integer, not {}", KindOf(v));
    return std::nullopt;
  }
  // The parser keeps a non-negative number as unsigned, so it is compared as uint64. Read as
  // int64, 18446744073709551615 would turn into -1 and pass; as unsigned it is above 2147483647
  // and refused.
  if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                             : (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                                v.get<int64_t>() > std::numeric_limits<int32_t>::max())) {
    error = fmt::format("{} does not fit a 32-bit integer", v.dump());
    return std::nullopt;
  }
  return static_cast<int32_t>(v.get<int64_t>());
}

std::optional<float> AsFloat(const json& v, std::string& error) {
  if (!v.is_number()) {
    error = fmt::format("expects a number, not {}", KindOf(v));
    return std::nullopt;
  }
  const double d = v.get<double>();
  // The bounds are tested before the cast, since casting an out-of-range double to float is
  // undefined behaviour. lowest() is the most negative float, while min() would be the smallest
  // positive normal one.
  if (d > std::numeric_limits<float>::max() || d < std::numeric_limits<float>::lowest()) {
    error = fmt::format("{} does not fit a float", v.dump());
    return std::nullopt;
  }
  return static_cast<float>(d);
}

// An enum value may be given by member name or by number. A number is first held to the int32
// range by AsInt and must then belong to a member, so a number outside the enum does not reach the
// column.
std::optional<int32_t> AsEnum(const json& v, const TableDb::EnumInfo& info, std::string& error) {
  if (v.is_string()) {
    if (const TableDb::EnumMember* m = info.Find(v.get<std::string>())) return m->value;
    error = fmt::format("\"{}\" is no member of {}", v.get<std::string>(), info.name);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    std::optional<int32_t> n = AsInt(v, error);
    if (!n) return std::nullopt;
    if (info.Find(*n) != nullptr) return n;
    error = fmt::format("{} names no member of {}", *n, info.name);
    return std::nullopt;
  }
  error = fmt::format("expects a member of {}, not {}", info.name, KindOf(v));
  return std::nullopt;
}

// Stores the value at the row's position; the reason when it does not fit the column.
std::optional<std::string> Store(TableDb::Column& column, const TableDb::ColumnDef& spec, int32_t row,
                                 const json& v) {
  std::string error;
  // VisitColumn hands the lambda the column as its concrete type, and if constexpr compiles just
  // the branch for that kind, which lets each Set take its own value type. A branch that does not
  // store must leave a reason in error, as the caller makes it the issue's text.
  bool stored = TableDb::VisitColumn(column, [&](auto& typed) {
    using C = std::decay_t<decltype(typed)>;
    if constexpr (C::KIND == TableDb::ColumnKind::Int) {
      if (auto n = AsInt(v, error)) {
        typed.Set(row, *n);
        return true;
      }
    } else if constexpr (C::KIND == TableDb::ColumnKind::Enum) {
      if (auto n = AsEnum(v, *spec.enumInfo, error)) {
        typed.Set(row, *n);
        return true;
      }
    } else if constexpr (C::KIND == TableDb::ColumnKind::Float) {
      if (auto f = AsFloat(v, error)) {
        typed.Set(row, *f);
        return true;
      }
    } else if constexpr (C::KIND == TableDb::ColumnKind::Bool) {
      if (v.is_boolean()) {
        typed.Set(row, v.get<bool>());
        return true;
      }
      error = fmt::format("expects true or false, not {}", KindOf(v));
    } else if constexpr (C::KIND == TableDb::ColumnKind::String || C::KIND == TableDb::ColumnKind::RowName) {
      if (v.is_string()) {
        typed.Set(row, v.get<std::string>());
        return true;
      }
      error = fmt::format("expects a text, not {}", KindOf(v));
    } else if constexpr (C::KIND == TableDb::ColumnKind::IntList) {
      if (!v.is_array()) {
        error = fmt::format("expects a list of integers, not {}", KindOf(v));
        return false;
      }
      std::vector<int32_t> list;
      for (const json& item : v) {
        auto n = AsInt(item, error);
        if (!n) {
          // The list holds the items converted so far, so its size is the position of the bad one:
          // [4, "x"] gives "item 1 of the list expects an integer, not a string".
          error = fmt::format("item {} of the list {}", list.size(), error);
          return false;
        }
        list.push_back(*n);
      }
      typed.Set(row, std::move(list));
      return true;
    } else {
      if (!v.is_array() || v.size() != 2) {
        error = fmt::format("expects [x, y], not {}",
                            v.is_array() ? fmt::format("{} numbers", v.size()) : KindOf(v));
        return false;
      }
      auto x = AsFloat(v[0], error);
      // y is tried only when x converted, so error keeps x's reason.
      auto y = x ? AsFloat(v[1], error) : std::nullopt;
      if (x && y) {
        typed.Set(row, Engine::Vector2{*x, *y});
        return true;
      }
    }
    return false;
  });
  if (stored) return std::nullopt;
  return error;
}

void BuildTable(const Source& source, const TableDb::TableSchema& schema, TableDb::Database& into,
                std::vector<Issue>& issues) {
  json rows;
  try {
    rows = json::parse(source.text);
  } catch (const json::parse_error& e) {
    issues.push_back({source.table, -1, {}, {}, fmt::format("not valid JSON: {}", e.what())});
    return;
  }
  if (!rows.is_array()) {
    issues.push_back({source.table, -1, {}, {}, "the source must be an array of rows"});
    return;
  }
  TableDb::TableMeta* table = into.AddTable(schema);
  for (size_t i = 0; i < rows.size(); ++i) {
    const json& row = rows[i];
    const auto at = static_cast<int32_t>(i);
    // Row ids follow the rows' positions, so the same sources always make the same pack.
    if (table->Factory().NewEntity(table, TableDb::Id128::Of(schema.name, fmt::format("row {}", i))) ==
        nullptr) {
      // Ends the table here, because without this row the later positions would no longer match
      // the row indexes that Store writes to.
      issues.push_back({source.table, at, {}, {}, "the row could not be made"});
      return;
    }
    // Tested after the row is made: a bad row still takes up its place, so the rows after it keep
    // their index equal to their position.
    if (!row.is_object()) {
      issues.push_back(
          {source.table, at, {}, {}, fmt::format("a row must be an object, not {}", KindOf(row))});
      continue;
    }
    std::string rowName;
    if (auto it = row.find("name"); it != row.end() && it->is_string()) rowName = it->get<std::string>();
    for (auto it = row.begin(); it != row.end(); ++it) {
      const TableDb::ColumnDef* spec = schema.FindColumn(it.key());
      if (spec == nullptr) {
        issues.push_back({source.table, at, rowName, it.key(), "the table has no such column"});
        continue;
      }
      if (auto error = Store(*table->FindColumn(spec->id), *spec, at, it.value())) {
        issues.push_back({source.table, at, rowName, it.key(), *error});
      }
    }
  }
}

}  // namespace

void BuildContent(std::span<const Source> sources, std::span<const TableDb::TableSchema* const> schemas,
                  TableDb::Database& into, std::vector<Issue>& issues) {
  for (const Source& source : sources) {
    bool known = false;
    for (const auto* schema : schemas) known = known || schema->name == source.table;
    if (!known) issues.push_back({source.table, -1, {}, {}, "no table class declares this table"});
  }
  for (const auto* schema : schemas) {
    const Source* source = nullptr;
    for (const Source& s : sources) {
      if (s.table == schema->name) source = &s;
    }
    if (source == nullptr) {
      issues.push_back({std::string(schema->name), -1, {}, {}, "the table has no source"});
      continue;
    }
    BuildTable(*source, *schema, into, issues);
  }
}

}  // namespace Ostrelvane::Packer
