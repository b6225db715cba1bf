/*
 * Signs a player in through two stages: a provider first obtains the credentials, then the request
 * that fits its type asks the backend to accept them. TryLogin starts the provider, OnLogin takes
 * its report and sends the request, and Complete settles which provider is kept and answers the
 * caller. The lambdas that capture this object also carry a weak reference to _alive, so a report
 * that comes after its destruction does nothing. OnUpdate has to run regularly, as it drives the
 * provider under way and frees the ended one.
 */
#include "network/client/Authorization.h"

#include <utility>

#include "network/client/NetworkManager.h"

namespace Ostrelvane::Network {

Authorization::Authorization(Services::GamesService* gamesService, bool debugLog)
    : _gamesService(gamesService), _debugLog(debugLog), _active(&NotAuthorized()) {}

Authorization::~Authorization() = default;

ICredentials& Authorization::NotAuthorized() {
  static None placeholder;
  return placeholder;
}

// A login under way wins over an account already signed in, so a second login started from Done
// reads InProgress until it ends.
Authorization::Status Authorization::status() const noexcept {
  if (_inProgress) return Status::InProgress;
  if (_active == &NotAuthorized()) return Status::NotAuthorized;
  return Status::Done;
}

void Authorization::TryAutoLogin(std::function<void(bool)> callback) {
  if (!NetworkManager::Verify()) {
    if (callback) callback(false);
    return;
  }
  NetworkManager::Instance()->authorization = std::make_unique<Authorization>();
  NetworkManager::RequestLoginWithToken(std::move(callback));
}

void Authorization::TryLogin(LoginType type, std::function<void(bool)> callback) {
  // One login at a time: replacing the one under way would leave its caller without an answer.
  if (_inProgress) {
    if (callback) callback(false);
    return;
  }
  // Stored before the provider starts, so a report made from inside Login finds the caller to
  // answer.
  _callback = std::move(callback);
  switch (type) {
    case LoginType::Guest:
      _inProgress = std::make_unique<Guest>();
      break;
    case LoginType::Custom:
      _inProgress = std::make_unique<Custom>();
      break;
    case LoginType::GooglePlay:
      if (_gamesService != nullptr)
        _inProgress = std::make_unique<GooglePlayGameService>(_gamesService, _debugLog);
      break;
    default:
      break;
  }
  if (!_inProgress) {
    // _callback is emptied before the call, so a callback that starts another login does not have
    // its new callback wiped.
    if (auto done = std::exchange(_callback, nullptr)) done(false);
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  _inProgress->Login([this, alive](bool success) {
    if (!alive.expired()) OnLogin(success);
  });
}

void Authorization::ChangeCustomToFederation(LoginType type, std::function<void(bool)> callback) {
  _changeCustomToFederation = true;
  TryLogin(type, std::move(callback));
}

void Authorization::OnUpdate() {
  // Runs before the provider's own update, so one that ends inside that update stays alive until
  // the next call.
  _retired.reset();
  if (_inProgress) _inProgress->OnUpdate();
}

void Authorization::OnLogin(bool success) {
  if (!success) {
    _retired = std::move(_inProgress);
    if (auto done = std::exchange(_callback, nullptr)) done(false);
    return;
  }
  if (!_inProgress) return;
  std::weak_ptr<bool> alive = _alive;
  auto complete = [this, alive](bool result) {
    if (!alive.expired()) Complete(result);
  };
  switch (_inProgress->type()) {
    case LoginType::Apple:
    case LoginType::GooglePlay: {
      const std::string token = _inProgress->token().value_or("");
      if (_changeCustomToFederation) {
        NetworkManager::RequestChangeCustomToFederation(_inProgress->type(), token,
                                                        [this, alive](bool result) {
                                                          if (alive.expired()) return;
                                                          _changeCustomToFederation = false;
                                                          Complete(result);
                                                        });
      } else {
        NetworkManager::RequestAuthorizeFederation(_inProgress->type(), token, complete);
      }
      break;
    }
    case LoginType::Custom: {
      // The identity is both id and password; a login that finds no account makes one.
      const std::string id = _inProgress->serialized().value_or("");
      NetworkManager::RequestCustomLogin(id, id, [this, alive, id, complete](bool result) {
        if (alive.expired()) return;
        if (result) return Complete(true);
        NetworkManager::RequestCustomSignUp(id, id, complete);
      });
      break;
    }
    case LoginType::Guest:
      NetworkManager::RequestGuestLogin(complete);
      break;
    default:
      // A provider of another type: report the failure rather than leave the caller waiting.
      Complete(false);
      break;
  }
}

void Authorization::Complete(bool success) {
  if (_inProgress) {
    if (success) {
      // Logout comes before the move, because _active may point at the object in _owned that the
      // move destroys. On failure the earlier account is untouched and stays active.
      _active->Logout();
      _owned = std::move(_inProgress);
      _active = _owned.get();
    } else {
      _inProgress->Logout();
      // The provider may be inside its own report: it goes at the next frame.
      _retired = std::move(_inProgress);
    }
  }
  // Runs last, with ownership settled: a callback that asks status() after a success reads Done,
  // and it may start a new login at once.
  if (auto done = std::exchange(_callback, nullptr)) done(success);
}

}  // namespace Ostrelvane::Network
