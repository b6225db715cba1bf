#pragma once
#include <utility>
#include <vector>

#include "base/BigInteger.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendServer.h"
#include "network/server/Currency.h"
#include "platform/backend/Client.h"
#include "tables/CurrencyType.h"

namespace Ostrelvane::Network::BackendServer {

// The game time the handler judges by; never a time the request carries.
[[nodiscard]] Ostrelvane::Data::DateTime GameTimeOf(const BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
