#pragma once
#include "network/server/BackendServer.h"

namespace Ostrelvane::Network::BackendServer {

// The codes the account, tutorial and daily-reset requests answer beyond the shared ones of
// ClientRequest.h.
namespace AccountError {
inline constexpr int32_t NO_DAILY_GOLD_ITEM = 3000;
// A daily reset asked for before the day's boundary.
inline constexpr int32_t RESET_NOT_DUE = 3001;
inline constexpr int32_t NO_TUTORIAL = 3200;
}  // namespace AccountError

// The longest nickname the backend takes.
inline constexpr int32_t NICKNAME_MAX_LENGTH = 20;

// Installs the handlers of the sign-in, nickname, system-info, tutorial, temporary-notice and
// daily-reset kinds.
void RegisterAccountRequests(BackendServer& server);
void RegisterResetDay(BackendServer& server);
void RegisterEnterGame(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
