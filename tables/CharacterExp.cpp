#include "tables/CharacterExp.h"

namespace Ostrelvane::BGData {

// Only its largest level is read.
TABLEDB_REGISTER(CharacterExp, nullptr);

}  // namespace Ostrelvane::BGData
