#pragma once
#include <span>
#include <vector>

#include "platform/tabledb/Schema.h"
#include "tools/packer/Issue.h"

namespace Ostrelvane::Packer {

// Checks the rules of every schema against the content of TableDb::Database::Default().
void Validate(std::span<const TableDb::TableSchema* const> schemas, std::vector<Issue>& issues);

}  // namespace Ostrelvane::Packer
