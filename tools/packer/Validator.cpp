/*
 * Runs the rules each schema declares against the tables loaded in the default database. Validate
 * takes the schemas in turn and hands each key, reference and chain rule to its checker, then runs
 * the table's own check functions. The checkers resolve names through Lookup, which reports a miss
 * itself, so a null from it just means the rule is given up. What they find goes through one
 * Report into the caller's issue list, and checking goes on after an issue.
 */
#include "tools/packer/Validator.h"

#include <fmt/format.h>

#include <map>
#include <set>
#include <unordered_map>

#include "platform/tabledb/Database.h"

namespace Ostrelvane::Packer {
namespace {

using TableDb::ColumnKind;
using TableDb::NoRow;
using TableDb::TableMeta;
using TableDb::TableRow;

// Lets the tables' own checks, which are handed a CheckReport, add to the packer's issue list. It
// holds a reference to the caller's vector, so it must not outlive it.
class Report final : public TableDb::CheckReport {
 public:
  explicit Report(std::vector<Issue>& issues) : _issues(issues) {}
  void Error(const TableRow& row, std::string_view column, std::string message) override {
    _issues.push_back({row.Meta().Name(), row.Index(), row.Name(), std::string(column), std::move(message)});
  }
  void Error(std::string_view table, std::string message) override {
    _issues.push_back({std::string(table), -1, {}, {}, std::move(message)});
  }

 private:
  std::vector<Issue>& _issues;
};

// The tables and columns that rules name, found by their schemas' names.
class Lookup {
 public:
  Lookup(std::span<const TableDb::TableSchema* const> schemas, Report& report)
      : _schemas(schemas), _report(report) {}

  TableMeta* Table(std::string_view name) {
    for (const auto* schema : _schemas) {
      if (schema->name == name) {
        // A schema that matches by name but whose table is not loaded falls through to the same
        // error as an unknown name.
        if (TableMeta* t = TableDb::Database::Default().FindTable(schema->id)) return t;
      }
    }
    _report.Error(name, "a rule names this table, which is not in the content");
    return nullptr;
  }

  TableDb::Column* Column(TableMeta& table, std::string_view name) {
    for (const auto* schema : _schemas) {
      if (schema->id != table.Id()) continue;
      if (const TableDb::ColumnDef* spec = schema->FindColumn(name)) {
        if (TableDb::Column* c = table.FindColumn(spec->id)) return c;
      }
    }
    _report.Error(table.Name(), fmt::format("a rule names the column {}, which the table lacks", name));
    return nullptr;
  }

 private:
  std::span<const TableDb::TableSchema* const> _schemas;
  Report& _report;
};

// The numbers a row's value names: one for an int or enum column, the items of an int list.
std::vector<int32_t> Numbers(TableDb::Column& column, int32_t row) {
  switch (column.Kind()) {
    case ColumnKind::Int:
      return {static_cast<TableDb::IntColumn&>(column).Get(row)};
    case ColumnKind::Enum:
      return {static_cast<TableDb::EnumColumn&>(column).Get(row)};
    case ColumnKind::IntList:
      return static_cast<TableDb::IntListColumn&>(column).Get(row);
    // Kinds without numbers give an empty list, so a loop over the result does nothing for them.
    // IsNumeric lists the same three kinds and has to be kept in step with this switch.
    default:
      return {};
  }
}

bool IsNumeric(const TableDb::Column& column) {
  return column.Kind() == ColumnKind::Int || column.Kind() == ColumnKind::Enum ||
         column.Kind() == ColumnKind::IntList;
}

// Tells whether a value stands for "no row" under the rule. With Zero, 0 is none while -1 is still
// looked up; with AtMostZero both are none. For another NoRow setting the answer is false, so the
// value must name a row.
bool NamesNone(int32_t value, NoRow none) {
  return (none == NoRow::Zero && value == 0) || (none == NoRow::AtMostZero && value <= 0);
}

// A value as text, for keys made of columns of any kind.
std::string KeyText(TableDb::Column& column, int32_t row) {
  return TableDb::VisitColumn(column, [&](auto& typed) -> std::string {
    using C = std::decay_t<decltype(typed)>;
    if constexpr (C::KIND == ColumnKind::IntList) {
      return fmt::format("[{}]", fmt::join(typed.Get(row), ", "));
    } else if constexpr (C::KIND == ColumnKind::Vector2) {
      return fmt::format("({}, {})", typed.Get(row).x, typed.Get(row).y);
    } else {
      return fmt::format("{}", typed.Get(row));
    }
  });
}

// The first row of each value of the key column.
std::unordered_map<int32_t, int32_t> FirstRows(TableDb::Column& key) {
  std::unordered_map<int32_t, int32_t> first;
  for (int32_t r = 0; r < key.Size(); ++r) {
    // try_emplace keeps the earliest row when a value repeats; reporting duplicates is left to
    // CheckKey.
    for (int32_t v : Numbers(key, r)) first.try_emplace(v, r);
  }
  return first;
}

void CheckKey(TableMeta& table, const TableDb::TableRules::Key& rule, Lookup& lookup, Report& report) {
  std::vector<TableDb::Column*> columns;
  for (std::string_view name : rule.columns) {
    TableDb::Column* c = lookup.Column(table, name);
    if (c == nullptr) return;
    columns.push_back(c);
  }
  std::map<std::string, int32_t> seen;
  for (int32_t r = 0; r < table.CountEntities(); ++r) {
    std::vector<std::string> parts;
    parts.reserve(columns.size());
    // Each part carries its column's name, so the joined key also serves as the message: columns a
    // and b holding 3 and 1 give "a 3, b 1".
    for (TableDb::Column* c : columns) parts.push_back(fmt::format("{} {}", c->Name(), KeyText(*c, r)));
    std::string key = fmt::format("{}", fmt::join(parts, ", "));
    // emplace does not replace, so if rows 0, 4 and 7 share a key, 4 and 7 are both reported
    // against row 0.
    auto [it, added] = seen.emplace(key, r);
    if (!added) {
      report.Error(*table.GetEntity(r), columns.front()->Name(),
                   fmt::format("{} is already the key of row {}", key, it->second));
    }
  }
}

void CheckReference(TableMeta& table, const TableDb::TableRules::Reference& rule, Lookup& lookup,
                    Report& report) {
  TableDb::Column* column = lookup.Column(table, rule.column);
  TableMeta* target = lookup.Table(rule.table);
  // The lookups come before any return, so a missing column and a missing table are both reported
  // in one run.
  TableDb::Column* key = target != nullptr ? lookup.Column(*target, rule.key) : nullptr;
  if (column == nullptr || key == nullptr) return;
  if (!IsNumeric(*column) || !IsNumeric(*key)) {
    report.Error(table.Name(),
                 fmt::format("the reference of {} compares columns that hold no numbers", rule.column));
    return;
  }
  const auto rows = FirstRows(*key);
  for (int32_t r = 0; r < table.CountEntities(); ++r) {
    for (int32_t v : Numbers(*column, r)) {
      if (NamesNone(v, rule.none) || rows.contains(v)) continue;
      report.Error(*table.GetEntity(r), column->Name(),
                   fmt::format("{} names no {} row by {}", v, target->Name(), key->Name()));
    }
  }
}

void CheckChain(TableMeta& table, const TableDb::TableRules::Chain& rule, Lookup& lookup, Report& report) {
  TableDb::Column* column = lookup.Column(table, rule.column);
  TableDb::Column* key = lookup.Column(table, rule.key);
  if (column == nullptr || key == nullptr) return;
  const auto rows = FirstRows(*key);
  // The row each row leads to, or -1.
  std::vector<int32_t> next(static_cast<size_t>(table.CountEntities()), -1);
  for (int32_t r = 0; r < table.CountEntities(); ++r) {
    for (int32_t v : Numbers(*column, r)) {
      if (NamesNone(v, rule.none)) continue;
      auto it = rows.find(v);
      if (it == rows.end()) {
        report.Error(*table.GetEntity(r), column->Name(),
                     fmt::format("{} names no row of this table by {}", v, key->Name()));
      } else {
        next[static_cast<size_t>(r)] = it->second;
      }
    }
  }
  for (int32_t start = 0; start < table.CountEntities(); ++start) {
    std::vector<std::string> path = {KeyText(*key, start)};
    int32_t at = next[static_cast<size_t>(start)];
    // The step limit ends walks that never meet their start. With rows 0 -> 1 -> 2 -> 1, the walk
    // from 0 circles between 1 and 2 and stops after 3 steps without a report, while the walks
    // from 1 and from 2 each come back and are reported. A loop has at most as many rows as the
    // table, so the limit cuts none short.
    for (size_t steps = 0; at >= 0 && steps < next.size(); ++steps) {
      path.push_back(KeyText(*key, at));
      if (at == start) {
        report.Error(*table.GetEntity(start), column->Name(),
                     fmt::format("the chain comes back to this row: {}", fmt::join(path, " -> ")));
        break;
      }
      at = next[static_cast<size_t>(at)];
    }
  }
}

}  // namespace

void Validate(std::span<const TableDb::TableSchema* const> schemas, std::vector<Issue>& issues) {
  Report report(issues);
  // Built over the whole span of schemas, not just the one at hand, because a reference may name
  // another schema's table.
  Lookup lookup(schemas, report);
  for (const auto* schema : schemas) {
    TableMeta* table = TableDb::Database::Default().FindTable(schema->id);
    if (table == nullptr) {
      report.Error(schema->name, "the table is not in the content");
      continue;
    }
    const TableDb::TableRules rules = schema->Rules();
    for (const auto& key : rules.Keys()) CheckKey(*table, key, lookup, report);
    for (const auto& reference : rules.References()) CheckReference(*table, reference, lookup, report);
    for (const auto& chain : rules.Chains()) CheckChain(*table, chain, lookup, report);
    for (TableDb::CheckFunction check : rules.Checks()) check(report);
  }
}

}  // namespace Ostrelvane::Packer
