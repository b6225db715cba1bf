/*
 * Keeps the authored tables as editable JSON rows, packs them again through the real packer, and
 * fills the default database from crafted rows or from the built pack. The rows are parsed once at
 * construction, edited through references, and serialized again at each Pack, so a pack reflects
 * the edits made up to that call. LoadUnchecked and LoadRealPack both write to the one default
 * database that the tests of a process share.
 */
#include "tests/tables/equipment/Sources.h"

#include <gtest/gtest.h>

#include "platform/tabledb/Database.h"
#include "tables/Tables.h"
#include "tests/common/TempDir.h"
#include "tools/packer/ContentBuilder.h"

namespace EquipmentTest {

using nlohmann::json;
using Ostrelvane::Packer::Issue;
using Ostrelvane::Packer::Source;

Sources::Sources() {
  std::vector<Issue> issues;
  for (const Source& source : Ostrelvane::Packer::ReadSources(TestCommon::AssetsDir() / "tables", issues)) {
    _rows[source.table] = json::parse(source.text);
  }
  EXPECT_TRUE(issues.empty());
}

json& Sources::Rows(const std::string& table) {
  auto it = _rows.find(table);
  if (it == _rows.end()) {
    ADD_FAILURE() << "no source of " << table;
    // The empty array is stored so that the returned reference has a target; the table then also
    // takes part in a later Pack.
    return _rows[table] = json::array();
  }
  return it->second;
}

Ostrelvane::Packer::PackOutcome Sources::Pack() const {
  std::vector<Source> sources;
  for (const auto& [table, rows] : _rows) sources.push_back({table, rows.dump()});
  return Ostrelvane::Packer::BuildPack(sources, Ostrelvane::BGData::AllTables());
}

size_t RowWhere(const json& rows, const std::string& column, const json& value) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // A row that lacks the column reads as null here, so a search for null finds such rows too.
    if (rows[i].value(column, json()) == value) return i;
  }
  ADD_FAILURE() << "no row with " << column << " " << value.dump();
  // After the recorded failure the caller goes on with row 0, so 0 alone does not prove a match.
  return 0;
}

void LoadUnchecked(const std::map<std::string, json>& tables) {
  std::vector<Source> sources;
  std::vector<const TableDb::TableSchema*> schemas;
  for (const auto& [table, rows] : tables) {
    sources.push_back({table, rows.dump()});
    const TableDb::TableSchema* schema = TableDb::SchemaRegistry::Find(std::string_view(table));
    // A failed assertion returns from this function before Replace, and the default database keeps
    // its former content.
    ASSERT_NE(schema, nullptr) << table;
    schemas.push_back(schema);
  }
  TableDb::Database content;
  std::vector<Issue> issues;
  Ostrelvane::Packer::BuildContent(sources, schemas, content, issues);
  for (const Issue& issue : issues) ADD_FAILURE() << issue.ToString();
  TableDb::Database::Default().Replace(content);
}

void LoadRealPack() {
  const TableDb::LoadResult loaded = TableDb::Database::Default().LoadFile(TestCommon::PackPath());
  ASSERT_TRUE(loaded.Ok()) << TestCommon::PackPath() << ": " << loaded.Error();
}

}  // namespace EquipmentTest
