#pragma once
#include <cstdint>
#include <string_view>

namespace TableDb {

// The eight kinds of column. The values are stored in packs: never renumber them.
enum class ColumnKind : uint8_t {
  Int = 0,    // 32-bit signed integer
  Float = 1,  // 32-bit float
  Bool = 2,
  String = 3,   // UTF-8 text
  RowName = 4,  // the row's name, the one that lookups by name use; at most one per table
  Enum = 5,     // an enumeration, stored as the member's integer
  IntList = 6,  // list of 32-bit signed integers
  Vector2 = 7,  // two floats (x, y)
};

inline constexpr int32_t COLUMN_KIND_COUNT = 8;

[[nodiscard]] constexpr std::string_view ToString(ColumnKind kind) noexcept {
  switch (kind) {
    case ColumnKind::Int:
      return "int";
    case ColumnKind::Float:
      return "float";
    case ColumnKind::Bool:
      return "bool";
    case ColumnKind::String:
      return "string";
    case ColumnKind::RowName:
      return "row name";
    case ColumnKind::Enum:
      return "enum";
    case ColumnKind::IntList:
      return "int list";
    case ColumnKind::Vector2:
      return "2D vector";
  }
  return "unknown";
}

}  // namespace TableDb
