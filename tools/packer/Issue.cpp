/*
 * Turns an issue into one line of text, leaving out the row when it is negative and the name or
 * column when empty.
 */
#include "tools/packer/Issue.h"

#include <fmt/format.h>

namespace Ostrelvane::Packer {

std::string Issue::ToString() const {
  std::string where = table;
  if (row >= 0) {
    where += fmt::format(" row {}", row);
    if (!rowName.empty()) where += fmt::format(" \"{}\"", rowName);
  }
  if (!column.empty()) where += fmt::format("{} column {}", row >= 0 ? "," : "", column);
  return fmt::format("{}: {}", where, message);
}

}  // namespace Ostrelvane::Packer
