/*
 * Signs in one locally generated player and issues codes that stand for that player. Activate has
 * to come before Authenticate, which loads or creates the player id and sets the flag that
 * RequestServerAccessCode checks. Codes are held only in this object's memory, so
 * RedeemServerAccessCode must be called on the instance that issued them.
 */
#include "platform/services/LocalGamesService.h"

#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"
#include "platform/engine/Log.h"

namespace Services {

LocalGamesService::LocalGamesService(std::filesystem::path dataDir, Post post,
                                     std::function<Backend::TimePoint()> clock)
    : _dataDir(std::move(dataDir)), _post(std::move(post)), _clock(std::move(clock)) {}

Backend::TimePoint LocalGamesService::Now() const {
  return _clock ? _clock() : Backend::SystemNow();
}

void LocalGamesService::Activate(bool debugLog) {
  _activated = true;
  if (debugLog) Engine::Log::Debug("GamesService", "activated as the social platform");
}

bool LocalGamesService::LoadPlayer() {
  if (!_playerId.empty()) return true;
  const auto path = _dataDir / PLAYER_FILE;
  // RandomHex(16) yields 32 characters, so a file of another length is ignored and replaced by a
  // new id.
  if (auto kept = Backend::FileIo::Read(path, 256); kept && kept->size() == 32) {
    _playerId = *kept;
    return true;
  }
  auto id = Backend::Crypto::RandomHex(16);
  std::error_code ec;
  std::filesystem::create_directories(_dataDir, ec);
  if (!id || !Backend::FileIo::WriteAtomic(path, *id)) {
    Engine::Log::Error("GamesService", "the local player cannot be kept in the data folder");
    return false;
  }
  // Set only after the write succeeded, so an id that would be lost on restart is not used.
  _playerId = *id;
  return true;
}

void LocalGamesService::Authenticate(std::function<void(AuthStatus)> callback) {
  AuthStatus status = AuthStatus::Failed;
  if (_outcome == TestOutcome::Cancel) {
    status = AuthStatus::Canceled;
  } else if (_outcome == TestOutcome::Succeed && _activated && LoadPlayer()) {
    status = AuthStatus::Success;
  }
  // A failed or cancelled attempt also signs out a player who was signed in before.
  _authenticated = status == AuthStatus::Success;
  Deliver(_post, [callback = std::move(callback), status] {
    if (callback) callback(status);
  });
}

void LocalGamesService::RequestServerAccessCode(bool forceRefresh,
                                                std::function<void(const std::string& code)> callback) {
  (void)forceRefresh;  // every code is fresh
  std::string code;
  if (_authenticated && _outcome == TestOutcome::Succeed) {
    if (auto random = Backend::Crypto::RandomHex(24)) {
      const auto now = Now();
      // Codes that were never redeemed leave the map here; otherwise they would pile up with each
      // request.
      std::erase_if(_codes, [now](const auto& entry) { return entry.second.expires <= now; });
      _codes[Backend::Crypto::Sha256(*random)] = {_playerId, now + CODE_LIFETIME};
      code = *random;
    }
  }
  Deliver(_post, [callback = std::move(callback), code] {
    if (callback) callback(code);
  });
}

std::optional<std::string> LocalGamesService::RedeemServerAccessCode(const std::string& code) {
  auto it = _codes.find(Backend::Crypto::Sha256(code));
  if (it == _codes.end()) return std::nullopt;
  Code entry = it->second;
  // Erased before the expiry test, so an expired code is used up by its first attempt as well.
  _codes.erase(it);
  if (entry.expires <= Now()) return std::nullopt;
  return entry.playerId;
}

}  // namespace Services
