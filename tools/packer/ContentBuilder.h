#pragma once
#include <span>
#include <vector>

#include "platform/tabledb/Database.h"
#include "platform/tabledb/Schema.h"
#include "tools/packer/Issue.h"
#include "tools/packer/Packer.h"

namespace Ostrelvane::Packer {

// Makes one table per schema in `into` and fills it from its source, reporting every value that
// does not fit its column (wrong kind, out of range, unknown enum member, unknown column).
void BuildContent(std::span<const Source> sources, std::span<const TableDb::TableSchema* const> schemas,
                  TableDb::Database& into, std::vector<Issue>& issues);

}  // namespace Ostrelvane::Packer
