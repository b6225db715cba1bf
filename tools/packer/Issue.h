#pragma once
#include <cstdint>
#include <string>

namespace Ostrelvane::Packer {

// One fault found in the table sources: where it is and what is wrong.
struct Issue {
  std::string table;
  int32_t row = -1;     // position in the table's source, -1 for the table as a whole
  std::string rowName;  // the row's name column, when it has one
  std::string column;   // empty for the row or the table as a whole
  std::string message;

  // "StageWaveInfo row 12 "ch01_w12", column enemy_id: ..." or "StageInfo: ...".
  [[nodiscard]] std::string ToString() const;
};

}  // namespace Ostrelvane::Packer
