#pragma once
#include "tables/ConfigEnums.h"

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// The lobby's unlock rule of a menu, judged from the mirrors: no rule or an unknown condition is
// locked, so a request never opens what the lobby keeps shut.
[[nodiscard]] bool IsContentUnlocked(const BackendServer& server, MenuType menu);

}  // namespace Ostrelvane::Network::BackendServer
