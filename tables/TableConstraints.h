#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/ConstraintList.h"

namespace Ostrelvane::Table {

// One row of the table "Constraints", as text.
class ConstraintsInfo {
 public:
  std::string name;   // a field name of Constraints
  std::string type;   // "int", "float", "Vector3" or "Vector3Int"
  std::string value;  // a vector's parts are separated by apostrophes (1'2'3)
};

class ConstraintsTable {
 public:
  // Fills `constraints` from every row of the table, in table order.
  void Initialize();
  // The first row of that name; null when none has it.
  [[nodiscard]] const ConstraintsInfo* GetInfo(std::string_view name) const;

  std::vector<ConstraintsInfo> constraints;
};

// The game's 36 named constants. They hold their built-in defaults until the start-up takes the
// table's values (TableManager::Initialize); readers read the fields directly, after that.
class Constraints {
 public:
#define OSTR_DECLARE_CONSTRAINT(Type, Name, Default) static inline Type Name = Default;
  OSTR_CONSTRAINTS(OSTR_DECLARE_CONSTRAINT)
#undef OSTR_DECLARE_CONSTRAINT

  // Every field from the row of its name: an "int" row sets an int field, a "float" row a float
  // field. A field whose row is missing, of another type or unreadable keeps its built-in
  // default, with one log line.
  static void Apply(const ConstraintsTable& table);
  // Every field back to its built-in default.
  static void ResetDefaults() noexcept;
};

}  // namespace Ostrelvane::Table
