#pragma once
#include <cstdint>

#include "network/server/ClientRequest.h"

namespace Ostrelvane::Network::BackendServer {

// The codes the event requests answer beyond the shared ones of ClientRequest.h.
namespace EventError {
inline constexpr int32_t STARTED = 3700;
inline constexpr int32_t CATEGORY = 3701;
inline constexpr int32_t LOCKED = 3702;
inline constexpr int32_t ATTENDANCE_NOT_STARTED = 3900;
inline constexpr int32_t NOT_NEXT_DAY = 3901;
inline constexpr int32_t NO_DAY = 3902;
inline constexpr int32_t NOT_RESET = 3903;
inline constexpr int32_t NO_GROWTH_STEP = 4000;
inline constexpr int32_t NO_TRACK = 4001;
inline constexpr int32_t GROWTH_TAKEN = 4002;
inline constexpr int32_t NO_PASS = 4003;
inline constexpr int32_t NOT_REACHED = 4004;
inline constexpr int32_t MISSION_NOT_STARTED = 4400;
inline constexpr int32_t ENDED = 4401;
inline constexpr int32_t NO_MISSION = 4402;
inline constexpr int32_t MISSION_TAKEN = 4403;
inline constexpr int32_t NO_MEDAL_GROUP = 4500;
inline constexpr int32_t MEDAL_TAKEN = 4501;
inline constexpr int32_t NOT_EARNED = 4502;
inline constexpr int32_t MEDAL_PICK = 4504;
inline constexpr int32_t MEDAL_ITEMS_FULL = 4505;
}  // namespace EventError

// Installs the event handlers (start, attendance, seven-day mission and medal, growth fund).
void RegisterEventRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
