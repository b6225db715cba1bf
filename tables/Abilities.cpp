#include "tables/Abilities.h"

#include "tables/TableChecks.h"

namespace Ostrelvane::BGData {

TABLEDB_REGISTER(Abilities, &Checks::KeyByIdx<Abilities>);

}  // namespace Ostrelvane::BGData
