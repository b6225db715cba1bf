#pragma once
// Checks of the backend's draw chart (assets/backend/charts.json) against the packed tables.
#include <string_view>
#include <vector>

#include "tools/packer/Issue.h"

namespace Ostrelvane::Packer {

// The special-grade contents popup keys its entries by equipment type, so a special-grade draw
// group (the event box's list and every group an S-class box reward draws from) lists at most one
// item per type, and one weapon, which every showing opens on. `chartsSeed` is the text of the
// seed file; the tables must already be loaded into TableDb::Database::Default() (BuildPack).
// A seed that does not parse or names no draw chart is an issue too.
void CheckDrawChart(std::string_view chartsSeed, std::vector<Issue>& issues);

}  // namespace Ostrelvane::Packer
