/*
 * Registers the mail attachment kinds with the shared key on idx.
 */
#include "tables/Reward.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(Reward, &Checks::KeyByIdx<Reward>);

}  // namespace Ostrelvane::BGData
