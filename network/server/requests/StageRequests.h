#pragma once
#include <cstdint>

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// The codes the chapter, mission, energy, revival, challenge and gold-mine requests answer beyond
// the shared ones of ClientRequest.h.
namespace StageError {
inline constexpr int32_t CHAPTER_NO_STAGE = 2500;
inline constexpr int32_t CHAPTER_NOT_OPEN = 2501;
inline constexpr int32_t CHAPTER_BAD_RESULT = 2502;
inline constexpr int32_t CHAPTER_BAD_MULTIPLY = 2503;
inline constexpr int32_t MISSION_UNKNOWN = 2900;
inline constexpr int32_t MISSION_NOT_REACHED = 2901;
inline constexpr int32_t MISSION_TAKEN = 2902;
inline constexpr int32_t MISSION_NO_REWARDS = 2903;
inline constexpr int32_t MISSION_ITEMS_FULL = 2905;
inline constexpr int32_t ENERGY_NOT_YET = 1700;
inline constexpr int32_t ENERGY_NONE_LEFT = 1710;
inline constexpr int32_t REVIVAL_NO_RULE = 3300;
inline constexpr int32_t REVIVAL_AD_USED = 3301;
inline constexpr int32_t REVIVAL_BAD_COST = 3302;
inline constexpr int32_t CHALLENGE_UNKNOWN = 4200;
inline constexpr int32_t CHALLENGE_BAD_RESULT = 4201;
inline constexpr int32_t CHALLENGE_NOT_OPEN = 4202;
inline constexpr int32_t CHALLENGE_REWARD_UNKNOWN = 4300;
inline constexpr int32_t CHALLENGE_NO_BEST_TIME = 4301;
inline constexpr int32_t CHALLENGE_NO_NEW_TIER = 4302;
inline constexpr int32_t GOLD_MINE_UNKNOWN = 4600;
inline constexpr int32_t GOLD_MINE_NO_ENTRY = 4601;
inline constexpr int32_t GOLD_MINE_NOT_OPEN = 4602;
}  // namespace StageError

// Installs the handlers of the chapter start, the chapter result, the stage-mission reward, the
// energy recharges, the revival, the challenge and the gold mine in the gateway's dispatch.
void RouteStageRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
