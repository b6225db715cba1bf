/*
 * Registers the DeathEffect table, taking its rules from the shared Checks::KeyByIdx template.
 */
#include "tables/DeathEffect.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(DeathEffect, &Checks::KeyByIdx<DeathEffect>);

}  // namespace Ostrelvane::BGData
