/*
 * Formats an id through the fmt formatter specialised in the header.
 */
#include "platform/tabledb/Id128.h"

namespace TableDb {

std::string Id128::ToString() const {
  return fmt::format("{}", *this);
}

}  // namespace TableDb
