#pragma once
#include "network/server/BackendServer.h"

namespace Ostrelvane::Network::BackendServer {

// Code of a request record that is not of its kind's type.
inline constexpr int32_t ERROR_UNEXPECTED_REQUEST = 9998;
// Code of a daily reset asked for before the day's boundary.
inline constexpr int32_t ERROR_RESET_NOT_DUE = 3001;
// The longest nickname the backend takes.
inline constexpr int32_t NICKNAME_MAX_LENGTH = 20;

// Installs the handlers of the sign-in, nickname, system-info, tutorial, temporary-notice and
// daily-reset kinds.
void RegisterAccountRequests(BackendServer& server);
void RegisterResetDay(BackendServer& server);
void RegisterEnterGame(BackendServer& server);

}  // namespace Ostrelvane::Network::BackendServer
