/*
 * Checks the texts of the localization tables and the columns elsewhere that refer to them,
 * writing what it finds to a CheckReport. Both checks read the localization rows through
 * ForEachText, and its visiting order decides which row counts as the first owner of an id.
 * CheckColumns indexes those first rows and looks up each value of the named columns. CheckTable
 * walks all the tables too, but reports only on rows of the table it was given. Nothing is kept
 * between calls, so each check makes its own pass.
 */
#include "tables/TextIds.h"

#include <fmt/format.h>

#include <set>
#include <string>
#include <unordered_map>

#include "platform/tabledb/Database.h"
#include "tables/LocalizationAbility.h"
#include "tables/LocalizationBattle.h"
#include "tables/LocalizationChapter.h"
#include "tables/LocalizationCurrency.h"
#include "tables/LocalizationDna.h"
#include "tables/LocalizationEquip.h"
#include "tables/LocalizationEvent.h"
#include "tables/LocalizationGameMode.h"
#include "tables/LocalizationHelp.h"
#include "tables/LocalizationInfo.h"
#include "tables/LocalizationMission.h"
#include "tables/LocalizationShop.h"
#include "tables/LocalizationSkill.h"
#include "tables/LocalizationSystem.h"

namespace Ostrelvane::BGData::TextIds {
namespace {

// The comma fold runs the tables one after another from left to right, so the order of the
// template arguments is the visiting order.
template <typename... Tables>
void Visit(const std::function<void(const Text&)>& visit, bool loaded) {
  (Tables::ForEachEntity([&](Tables& r) {
     visit({r, r.id(), r.kr(), r.en(), r.jp(), r.cn(), loaded});
   }),
   ...);
}

std::string Place(const TableDb::TableRow& row) {
  return fmt::format("{} row {}", row.Meta().Name(), row.Index());
}

// The first row of each id, of all fourteen tables.
std::unordered_map<std::string_view, const Text> FirstRows() {
  // The keys are views into the table data, so the map must not outlive the loaded tables.
  std::unordered_map<std::string_view, const Text> first;
  // try_emplace leaves an existing entry alone. As LocalizationMission is visited last, an entry
  // with `loaded` false means that no loaded table has the id.
  ForEachText([&](const Text& text) { first.try_emplace(text.id, text); });
  return first;
}

// The column of the table in the default database, or null after reporting why there is none.
TableDb::Column* TextColumn(TableDb::CheckReport& report, const TableDb::TableSchema& table,
                            std::string_view name) {
  // The schema turns the name into a column id, and the table's meta turns that id into the
  // column; a failure of either ends in the same error.
  const TableDb::ColumnDef* spec = table.FindColumn(name);
  TableDb::TableMeta* meta = TableDb::Database::Default().FindTable(table.id);
  TableDb::Column* column = spec != nullptr && meta != nullptr ? meta->FindColumn(spec->id) : nullptr;
  if (column == nullptr) {
    report.Error(table.name,
                 fmt::format("the text-id rule names the column {}, which the table lacks", name));
  } else if (column->Kind() != TableDb::ColumnKind::String &&
             column->Kind() != TableDb::ColumnKind::RowName) {
    // TextAt casts by kind, so a column of another kind must not get past here.
    report.Error(table.name, fmt::format("the text-id rule names the column {}, which holds no texts", name));
    return nullptr;
  }
  return column;
}

// The argument numbers that a format text fills: "{0}", "{1:F2}"... ("{{" is a plain brace).
std::set<int32_t> Placeholders(std::string_view text) {
  // A set, so order and repetition do not count: "{1} {0} {1}" and "{0} {1}" compare equal.
  std::set<int32_t> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      // Steps over the second brace as well, so "{{0}}" yields no placeholder.
      ++i;
      continue;
    }
    size_t j = i + 1;
    int32_t number = 0;
    // Reads at most three digits, which keeps the number below 1000. "{1234}" stops at the 4 and
    // is not counted.
    while (j < text.size() && j - i <= 3 && text[j] >= '0' && text[j] <= '9')
      number = number * 10 + (text[j++] - '0');
    // Needs at least one digit and then a closing brace or a colon: "{1:F2}" gives 1, while "{}",
    // "{name}" and a text ending in "{1" give nothing.
    if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':')) found.insert(number);
  }
  return found;
}

std::string Describe(const std::set<int32_t>& placeholders) {
  if (placeholders.empty()) return "none";
  std::string out;
  // Doubled braces print as single ones, so the set 0, 2 becomes "{0} {2}".
  for (int32_t n : placeholders) out += fmt::format("{}{{{}}}", out.empty() ? "" : " ", n);
  return out;
}

// Precondition: the column came from TextColumn, since any kind but String is cast to
// RowNameColumn.
const std::string& TextAt(TableDb::Column& column, int32_t row) {
  return column.Kind() == TableDb::ColumnKind::String ? static_cast<TableDb::StringColumn&>(column).Get(row)
                                                      : static_cast<TableDb::RowNameColumn&>(column).Get(row);
}

}  // namespace

void ForEachText(const std::function<void(const Text&)>& visit) {
  Visit<LocalizationInfo, LocalizationSystem, LocalizationShop, LocalizationCurrency, LocalizationAbility,
        LocalizationSkill, LocalizationEquip, LocalizationChapter, LocalizationGameMode, LocalizationDna,
        LocalizationBattle, LocalizationHelp, LocalizationEvent>(visit, true);
  // Must stay after the loaded tables, or an id that both have would be taken for an unloaded one.
  Visit<LocalizationMission>(visit, false);
}

void CheckColumns(TableDb::CheckReport& report, const TableDb::TableSchema& table,
                  std::span<const std::string_view> columns, bool noneAllowed) {
  TableDb::TableMeta* meta = TableDb::Database::Default().FindTable(table.id);
  if (meta == nullptr) return;  // the validator reports the missing table
  // Built once and shared by all the columns of this call.
  const auto texts = FirstRows();
  for (std::string_view name : columns) {
    TableDb::Column* column = TextColumn(report, table, name);
    if (column == nullptr) continue;
    for (int32_t r = 0; r < meta->CountEntities(); ++r) {
      const std::string& value = TextAt(*column, r);
      // Comes before the lookup, so NONE passes without being defined as a text. When it is not
      // allowed, it is looked up like any other value.
      if (noneAllowed && value == NONE) continue;
      auto it = texts.find(value);
      // Tested ahead of the lookup result, because a localization row with an empty id would put
      // an empty key in the map.
      if (value.empty()) {
        report.Error(*meta->GetEntity(r), name, "names no text: the text id is empty");
      } else if (it == texts.end()) {
        report.Error(*meta->GetEntity(r), name,
                     fmt::format("\"{}\" is no text id of any localization table", value));
      } else if (!it->second.loaded) {
        report.Error(*meta->GetEntity(r), name,
                     fmt::format("\"{}\" is only in {}, which the text store never loads", value,
                                 Place(it->second.row)));
      }
    }
  }
}

void CheckTable(TableDb::CheckReport& report, const TableDb::TableSchema& table) {
  std::unordered_map<std::string_view, const TableDb::TableRow*> seen;
  ForEachText([&](const Text& text) {
    const bool own = text.row.Meta().Id() == table.id;
    // Rows of other tables are recorded too, before the return below. If a Shop row repeats an id
    // of LocalizationInfo, the check of the Shop table reports it and the check of
    // LocalizationInfo stays silent.
    auto [it, added] = seen.try_emplace(text.id, &text.row);
    if (!own) return;
    if (text.id.empty()) {
      report.Error(text.row, LocalizationInfo::Names::id, "a text needs an id");
      // Leaves before the duplicate test, so several empty ids are not also reported as repeats of
      // each other.
      return;
    }
    // No return here: the texts of a repeated id are still checked.
    if (!added) {
      report.Error(text.row, LocalizationInfo::Names::id,
                   fmt::format("the text id \"{}\" is already defined by {}", text.id, Place(*it->second)));
    }
    const std::pair<std::string_view, std::string_view> languages[] = {
        {LocalizationInfo::Names::kr, text.kr},
        {LocalizationInfo::Names::en, text.en},
        {LocalizationInfo::Names::jp, text.jp},
        {LocalizationInfo::Names::cn, text.cn}};
    // Every language is filled with the same arguments, so each must use the same ones.
    const std::set<int32_t> korean = Placeholders(text.kr);
    // The kr entry is compared with itself, so it can only fail by being empty. An empty kr text
    // has no placeholders, so another language that uses some is then reported as well.
    for (const auto& [column, value] : languages) {
      if (value.empty()) {
        report.Error(text.row, column, fmt::format("the text \"{}\" has no text in this language", text.id));
      } else if (Placeholders(value) != korean) {
        report.Error(text.row, column,
                     fmt::format("the text \"{}\" fills the placeholders {} here but {} in kr", text.id,
                                 Describe(Placeholders(value)), Describe(korean)));
      }
    }
  });
}

}  // namespace Ostrelvane::BGData::TextIds
