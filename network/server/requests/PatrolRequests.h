#pragma once
#include <cstdint>

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// Codes the patrol requests add beyond the shared ones of ClientRequest.h.
inline constexpr int32_t ERROR_PATROL_ROLL_NO_STAGE = 3100;
inline constexpr int32_t ERROR_PATROL_ROLL_NOT_STARTED = 3101;
inline constexpr int32_t ERROR_PATROL_ROLL_BEFORE_START = 3102;
inline constexpr int32_t ERROR_PATROL_LOCKED = 3103;
inline constexpr int32_t ERROR_PATROL_NO_STAGE = 2800;
inline constexpr int32_t ERROR_PATROL_AD_USED = 2801;
inline constexpr int32_t ERROR_PATROL_NONE_LEFT = 2802;
inline constexpr int32_t ERROR_PATROL_GROUP_EMPTY = 2803;
inline constexpr int32_t ERROR_PATROL_NO_ITEM_ROW = 2804;
inline constexpr int32_t ERROR_PATROL_TOO_SHORT = 2805;
inline constexpr int32_t ERROR_PATROL_NO_LEVEL_ROW = 2806;
inline constexpr int32_t ERROR_FAST_PATROL_LOCKED = 2807;
inline constexpr int32_t ERROR_PATROL_ITEMS_FULL = 2808;

// Installs the handlers of the patrol's random roll and of its collection (normal or fast) in the
// gateway's dispatch.
void RoutePatrolRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
