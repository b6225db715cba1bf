#pragma once
// The authored table sources as JSON rows, to damage on purpose and pack again, and crafted rows
// loaded without the data rules.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/packer/Packer.h"

namespace EquipmentTest {

class Sources {
 public:
  // The sources of assets/tables.
  Sources();
  // The rows of one table; a test failure when there is no such source.
  nlohmann::json& Rows(const std::string& table);
  void Remove(const std::string& table) { _rows.erase(table); }
  // Checks and packs the sources as they are now; on success the content is loaded.
  [[nodiscard]] Ostrelvane::Packer::PackOutcome Pack() const;

 private:
  std::map<std::string, nlohmann::json> _rows;
};

// The position of the first row whose column holds the value; a test failure when none does.
size_t RowWhere(const nlohmann::json& rows, const std::string& column, const nlohmann::json& value);

// Makes the given tables, rows as they stand and no rule checked, the content of the default
// database. Columns a row leaves out read as their defaults.
void LoadUnchecked(const std::map<std::string, nlohmann::json>& tables);

// Loads the pack that the build wrote.
void LoadRealPack();

}  // namespace EquipmentTest
