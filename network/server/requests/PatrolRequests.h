#pragma once
#include <cstdint>

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// The codes the patrol requests answer beyond the shared ones of ClientRequest.h.
namespace PatrolError {
inline constexpr int32_t ROLL_NO_STAGE = 3100;
inline constexpr int32_t ROLL_NOT_STARTED = 3101;
inline constexpr int32_t ROLL_BEFORE_START = 3102;
inline constexpr int32_t LOCKED = 3103;
inline constexpr int32_t NO_STAGE = 2800;
inline constexpr int32_t AD_USED = 2801;
inline constexpr int32_t NONE_LEFT = 2802;
inline constexpr int32_t GROUP_EMPTY = 2803;
inline constexpr int32_t NO_ITEM_ROW = 2804;
inline constexpr int32_t TOO_SHORT = 2805;
inline constexpr int32_t FAST_LOCKED = 2807;
inline constexpr int32_t ITEMS_FULL = 2808;
}  // namespace PatrolError

// Installs the handlers of the patrol's random roll and of its collection (normal or fast) in the
// gateway's dispatch.
void RoutePatrolRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
