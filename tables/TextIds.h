#pragma once
// Text ids: the values of the localization tables' `id` column, and of every column that names one
// of their texts.
//
// A table marks its text-id columns in its rules, and the data validator then holds every value of
// them to a text that the text store loads:
//
//   rules.AddCheck(&TextIds::Check<StageInfo, StageInfo::Names::name, StageInfo::Names::desc>);
//   rules.AddCheck(&TextIds::CheckOrNone<Abilities, Abilities::Names::desc>);  // may hold "none"
//
// An empty value, an id that no localization table defines and an id that only LocalizationMission
// (which the text store never loads) defines are all reported at the row and column that use it.
#include <functional>
#include <span>
#include <string_view>

#include "platform/tabledb/Schema.h"
#include "platform/tabledb/TableRow.h"

namespace Ostrelvane::BGData::TextIds {

// What a column of CheckOrNone holds in place of a text id when there is no text to show.
inline constexpr std::string_view NONE = "none";

// One row of a localization table. The views point into the loaded table database and are valid
// until it unloads the table.
struct Text {
  const TableDb::TableRow& row;
  std::string_view id;
  std::string_view kr;
  std::string_view en;
  std::string_view jp;
  std::string_view cn;
  bool loaded;  // false for the rows of LocalizationMission, which the text store never reads
};

// Calls visit for every row of the fourteen localization tables of TableDb::Database::Default():
// first the thirteen that the text store loads, in the order it loads them (LocalizationInfo,
// System, Shop, Currency, Ability, Skill, Equip, Chapter, GameMode, Dna, Battle, Help, Event),
// then LocalizationMission; each table in row order. A missing table is skipped (and logged by
// the database). The visitor must not change the tables.
void ForEachText(const std::function<void(const Text&)>& visit);

// Reports every value of the named columns of `table` that names no loaded text, as described at
// the top. `noneAllowed` accepts NONE as a value. A named column that is missing or holds no texts
// is reported against the table.
void CheckColumns(TableDb::CheckReport& report, const TableDb::TableSchema& table,
                  std::span<const std::string_view> columns, bool noneAllowed);

// Reports the faults of one localization table's rows: an empty id, an empty text in any of the
// four languages, a language whose text fills other placeholders ("{0}", "{1:F2}") than the Korean
// one, and an id that an earlier row already has, of this table or of a table before
// it in the order of ForEachText (each id is defined once across all fourteen tables).
void CheckTable(TableDb::CheckReport& report, const TableDb::TableSchema& table);

// The check that marks columns of Row as text-id columns; see the top.
template <typename Row, const std::string_view&... Columns>
void Check(TableDb::CheckReport& report) {
  static constexpr std::string_view COLUMNS[] = {Columns...};
  CheckColumns(report, Row::Schema(), COLUMNS, false);
}

// As Check, for columns that may hold NONE.
template <typename Row, const std::string_view&... Columns>
void CheckOrNone(TableDb::CheckReport& report) {
  static constexpr std::string_view COLUMNS[] = {Columns...};
  CheckColumns(report, Row::Schema(), COLUMNS, true);
}

// The rules of every localization table.
template <typename Table>
void LocalizationRules(TableDb::TableRules& rules) {
  rules.AddCheck([](TableDb::CheckReport& report) { CheckTable(report, Table::Schema()); });
}

}  // namespace Ostrelvane::BGData::TextIds
