#pragma once

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// Installs the handlers of the shop's request kinds: the cumulative claims, the pass and the
// package unlock.
void RouteShopRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
