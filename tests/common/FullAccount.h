#pragma once
#include <string>

#include "network/server/BackendServer.h"
#include "tests/common/MirrorReload.h"

namespace TestCommon {

// Fills every table of the signed-in player of `live`'s client as a long-played account would
// be: an empty row per table, then one transaction with a value built by the column builders
// for every column the mirrors read (290 entries per item kind with free slots among them, 100
// stored mails with attachments, every shop offer, event step, stage mission, challenge chapter
// and tutorial), including a 22-digit amount and the empty date-time. Once the backend confirmed
// it, `live`'s mirrors are brought to the same state through their setters, as request handlers
// do. False (with `error`) when a backend step failed; the mirrors are then as they were.
bool WriteFullAccount(Ostrelvane::Network::BackendServer::BackendServer& live, const AwaitCall& await,
                      std::string& error);

// The amount written for Gold: more digits than a 64-bit integer holds.
inline constexpr const char* FULL_ACCOUNT_GOLD = "1234567890123456789012";
inline constexpr int32_t FULL_ACCOUNT_ITEMS_PER_KIND = 290;
inline constexpr int32_t FULL_ACCOUNT_MAILS = 100;

}  // namespace TestCommon
