#pragma once
#include <cstdint>

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// Codes the equipment, evolution and debug-grant requests add to their blocks, beyond the
// shared ones of ClientRequest.h.
inline constexpr int32_t ERROR_EQUIP_FREE_SLOT = 1901;
inline constexpr int32_t ERROR_LEVEL_UP_AT_MAX = 2104;
inline constexpr int32_t ERROR_LEVEL_UP_ALL_AT_MAX = 2204;
inline constexpr int32_t ERROR_COMPOSE_BAD_SELECTION = 2307;
inline constexpr int32_t ERROR_COMPOSE_EQUIPPED_MATERIAL = 2309;
inline constexpr int32_t ERROR_COMPOSE_DISABLED = 2310;
inline constexpr int32_t ERROR_DNA_OUT_OF_ORDER = 2603;
inline constexpr int32_t ERROR_CHEAT_NOT_DEVELOPMENT = 1802;
inline constexpr int32_t ERROR_CHEAT_NEGATIVE = 1803;
inline constexpr int32_t ERROR_CHEAT_NO_DEFINITION = 1804;

// Installs the handlers of the equipment kinds 18 to 25, the evolution level-up 29 and the
// debug grant 56 in the gateway's dispatch.
void RouteItemRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
