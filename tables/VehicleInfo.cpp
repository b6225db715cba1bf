/*
 * Registers the VehicleInfo table with the shared KeyByIdx rules.
 */
#include "tables/VehicleInfo.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(VehicleInfo, &Checks::KeyByIdx<VehicleInfo>);

}  // namespace Ostrelvane::BGData
