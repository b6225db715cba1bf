/*
 * Reads the game time from the server object passed in; the event handlers use it for their day
 * and deadline checks.
 */
#include "network/server/requests/Grant.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "network/protocol/Payloads.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Reward.h"
#include "platform/tabledb/Enum.h"

namespace Ostrelvane::Network::BackendServer {

Ostrelvane::Data::DateTime GameTimeOf(const BackendServer& server) {
  return server.GameTime();
}

}  // namespace Ostrelvane::Network::BackendServer
