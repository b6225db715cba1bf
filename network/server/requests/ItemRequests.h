/*
 * Gives the item requests distinct numeric failure codes and declares the one call that hooks
 * their handlers into the server. The codes are grouped in blocks of a hundred, one block per
 * operation, so a number alone tells which operation refused and why. The hundreds do not follow
 * the request kind: blocks reach 3600 while the highest kind routed here is 56. Gaps between
 * blocks are not necessarily free, as the mail requests answer 3403.
 */
#pragma once
#include <cstdint>

namespace Ostrelvane::Network::BackendServer {

// A forward declaration is enough because the server is only taken by reference below, which keeps
// its full header out of every includer.
class BackendServer;

// The codes the equipment, evolution and debug-grant requests answer beyond the shared ones of
// ClientRequest.h; each kind's block starts with its missing entry (or a record of another type).
namespace ItemError {
inline constexpr int32_t CHEAT_KIND_FULL = 1800;
inline constexpr int32_t CHEAT_NO_LEVEL = 1801;
inline constexpr int32_t CHEAT_NOT_DEVELOPMENT = 1802;
inline constexpr int32_t CHEAT_NEGATIVE = 1803;
inline constexpr int32_t CHEAT_NO_DEFINITION = 1804;
inline constexpr int32_t EQUIP_NO_ENTRY = 1900;
inline constexpr int32_t EQUIP_FREE_SLOT = 1901;
inline constexpr int32_t UNEQUIP_NO_ENTRY = 2000;
// Shares the 2000 block with UNEQUIP_NO_ENTRY although its name lacks the prefix.
inline constexpr int32_t NOT_EQUIPPED = 2001;
inline constexpr int32_t LEVEL_UP_NO_ENTRY = 2100;
inline constexpr int32_t LEVEL_UP_NO_DEFINITION = 2101;
inline constexpr int32_t LEVEL_UP_NO_LEVEL_ROW = 2102;
inline constexpr int32_t LEVEL_UP_SHORT = 2103;
inline constexpr int32_t LEVEL_UP_AT_MAX = 2104;
// Repeats the five level-up reasons in the same order, 100 higher: 2103 for one entry becomes 2203
// here.
inline constexpr int32_t LEVEL_UP_ALL_NO_ENTRY = 2200;
inline constexpr int32_t LEVEL_UP_ALL_NO_DEFINITION = 2201;
inline constexpr int32_t LEVEL_UP_ALL_NO_LEVEL_ROW = 2202;
inline constexpr int32_t LEVEL_UP_ALL_SHORT = 2203;
inline constexpr int32_t LEVEL_UP_ALL_AT_MAX = 2204;
inline constexpr int32_t COMPOSE_NO_SOURCE = 2300;
inline constexpr int32_t COMPOSE_NO_MATERIAL = 2301;
inline constexpr int32_t COMPOSE_NO_DEFINITION = 2302;
inline constexpr int32_t COMPOSE_RULE_MISMATCH = 2303;
inline constexpr int32_t COMPOSE_WRONG_KIND = 2304;
inline constexpr int32_t COMPOSE_OTHER_TYPE = 2305;
inline constexpr int32_t COMPOSE_ANY_RULE_MISMATCH = 2306;
inline constexpr int32_t COMPOSE_BAD_SELECTION = 2307;
inline constexpr int32_t COMPOSE_NO_REFUND_ROW = 2308;
inline constexpr int32_t COMPOSE_EQUIPPED_MATERIAL = 2309;
inline constexpr int32_t COMPOSE_DISABLED = 2310;
inline constexpr int32_t COMPOSE_ALL_NO_DEFINITION = 2400;
inline constexpr int32_t COMPOSE_ALL_WRONG_RECORD = 2401;
inline constexpr int32_t COMPOSE_ALL_NO_REFUND_ROW = 2402;
inline constexpr int32_t COMPOSE_ALL_BELOW_FIRST = 2403;
inline constexpr int32_t DNA_NO_NODE = 2600;
inline constexpr int32_t DNA_LOCKED = 2601;
inline constexpr int32_t DNA_CANNOT_LEVEL = 2602;
inline constexpr int32_t DNA_OUT_OF_ORDER = 2603;
// The order differs from the 3600 block, so no fixed offset links them: a missing definition is
// 3502 here but 3601 there.
inline constexpr int32_t LEVEL_DOWN_NO_ENTRY = 3500;
inline constexpr int32_t LEVEL_DOWN_AT_FIRST = 3501;
inline constexpr int32_t LEVEL_DOWN_NO_DEFINITION = 3502;
inline constexpr int32_t LEVEL_DOWN_NO_REFUND_ROW = 3503;
inline constexpr int32_t DOWNGRADE_NO_ENTRY = 3600;
inline constexpr int32_t DOWNGRADE_NO_DEFINITION = 3601;
inline constexpr int32_t DOWNGRADE_NO_STEP = 3602;
inline constexpr int32_t DOWNGRADE_NO_REFUND_ROW = 3603;
// The value skips 3604, so it cannot be found by counting on from the line above.
inline constexpr int32_t DOWNGRADE_NO_LOWER = 3605;
}  // namespace ItemError

// Installs the handlers of the equipment kinds 18 to 25, the evolution level-up 29 and the
// debug grant 56 in the gateway's dispatch.
void RouteItemRequests(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
