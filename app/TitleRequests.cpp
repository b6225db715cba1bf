/*
 * Carries the title screen's requests to the network manager and runs the sign-in, answering
 * through callbacks. Simple requests go straight to the manager or through SendAccountKind, which
 * queues a service of one kind. A sign-in has two steps: TryLogin lets a provider prove the
 * player, then sends the matching account request, and Finish settles the result. The pending
 * provider sits in _attempt; success moves it to _active, failure to _retired. OnUpdate has to be
 * called regularly, since it drives the pending provider and frees the retired one.
 */
#include "app/TitleRequests.h"

#include <utility>

#include "app/ApplicationManager.h"
#include "data/Tutorial.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkService.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::App {

namespace {

constexpr const char* LOG = "title";

// Answers null when Verify fails, so each caller below has to cope without a manager.
Network::NetworkManager* Manager() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

// A request of one account kind with no fields of its own, queued like every service; its
// answer reaches the callback with the gateway's result.
class AccountKindService final
    : public Network::NetworkService<Network::RequestHeader, Network::ResponseHeader>,
      public Network::IResponseModule,
      public Network::ICallbackHandler<Network::ResponseHeader> {
 public:
  AccountKindService(ServiceType type, std::function<void(const Network::ResponseHeader&)> callback)
      : NetworkService(type), _callback(std::move(callback)) {}
  void Callback(const Network::ResponseHeader& response, Network::IDataManager&) override {
    if (_callback) _callback(response);
  }

 protected:
  void FillRequest(Network::RequestHeader&) override {}
  Network::IResponseModule* GetResponseHandler() override { return this; }

 private:
  std::function<void(const Network::ResponseHeader&)> _callback;
};

}  // namespace

// Without a manager nothing is queued: the callback runs at once, before this function returns,
// with a default-constructed header. Callers must have their own state ready before they call.
void SendAccountKind(ServiceType type, std::function<void(const Network::ResponseHeader&)> callback) {
  if (Manager() == nullptr) {
    Network::ResponseHeader failure;
    if (callback) callback(failure);
    return;
  }
  std::make_shared<AccountKindService>(type, std::move(callback))->SendQueue();
}

TitleRequests::~TitleRequests() {
  *_alive = false;
}

bool TitleRequests::IsAvailable() {
  return Network::NetworkManager::IsAvailable();
}

bool TitleRequests::BackendReady() {
  auto* manager = Manager();
  return manager != nullptr && manager->initialized() && manager->server() != nullptr &&
         manager->server()->IsInitialized();
}

void TitleRequests::GetTempNotice(std::function<void(bool, std::string)> callback) {
  Network::NetworkManager::RequestGetTempNotice(std::move(callback));
}

// Without a manager the callback is called directly and untested, so it must not be empty.
void TitleRequests::GetServerStatus(std::function<void(bool, Network::ServerStatus)> callback) {
  if (auto* manager = Manager()) return manager->GetServerStatus(std::move(callback));
  callback(false, Network::ServerStatus::Online);
}

// Both outputs are reset first, so without a manager the caller reads an empty version and 0, not
// its old values.
void TitleRequests::GetVersion(std::string& version, int32_t& forceUpdate) {
  version.clear();
  forceUpdate = 0;
  if (auto* manager = Manager()) manager->GetVersion(version, forceUpdate);
}

std::string TitleRequests::GetNickName() {
  auto* manager = Manager();
  return manager != nullptr ? manager->GetNickName() : std::string();
}

void TitleRequests::ConnectNotification() {
  if (auto* manager = Manager()) manager->ConnectNotification();
}

void TitleRequests::LoginWithToken(std::function<void(bool)> callback) {
  // The answer may come after this object is gone. The weak pointer has then expired, and the
  // lambda returns before touching a member.
  std::weak_ptr<bool> alive = _alive;
  SendAccountKind(ServiceType::LoginWithToken,
                  [this, alive, callback = std::move(callback)](const auto& response) {
                    if (alive.expired()) return;
                    if (response.success) _signedIn = true;
                    if (callback) callback(response.success);
                  });
}

void TitleRequests::TryLogin(LoginType type, std::function<void(bool)> callback) {
  // One sign-in at a time: a second call is refused with false before _callback is overwritten, so
  // the first caller still gets its answer.
  if (_attempt) {
    if (callback) callback(false);
    return;
  }
  _callback = std::move(callback);
  auto* manager = Manager();
  const bool development = manager != nullptr && manager->simulation();
  switch (type) {
    case LoginType::GooglePlay:
      _attempt =
          std::make_unique<GooglePlayGameService>(ApplicationManager::Options().gamesService, development);
      break;
    case LoginType::Custom:
      _attempt = std::make_unique<Custom>();
      break;
    case LoginType::Guest:
      _attempt = std::make_unique<Guest>();
      break;
    case LoginType::Apple:
    case LoginType::None:
    default:
      // No provider was made, so Finish only reports false to the callback stored above.
      Finish(false);
      return;  // no provider of its own
  }
  std::weak_ptr<bool> alive = _alive;
  // _attempt is set before Login, so a report made from inside this call still finds the provider
  // in place.
  _attempt->Login([this, alive](bool proven) {
    if (alive.expired()) return;
    if (!proven) return Finish(false);
    ServiceType kind = ServiceType::GuestLogin;
    switch (_attempt->type()) {
      case LoginType::GooglePlay:
      case LoginType::Apple:
        kind = ServiceType::AuthorizeFederation;
        break;
      case LoginType::Custom:
        kind = ServiceType::CustomSignUp;
        break;
      default:
        break;
    }
    SendAccountKind(kind, [this, alive](const Network::ResponseHeader& response) {
      if (!alive.expired()) Finish(response.success);
    });
  });
}

void TitleRequests::Finish(bool success) {
  if (_attempt) {
    if (success) {
      // The previous provider is logged out only once the new one has succeeded; a failed attempt
      // leaves _active as it was.
      if (_active) _active->Logout();
      _active = std::move(_attempt);
    } else {
      _attempt->Logout();
      // The provider may be inside its own report: it goes at the next frame.
      _retired = std::move(_attempt);
    }
  }
  if (success) _signedIn = true;
  // The callback is taken out before it runs. With _attempt empty too, it may start a new
  // TryLogin, whose own callback is then not wiped.
  if (auto callback = std::exchange(_callback, nullptr)) callback(success);
}

void TitleRequests::OnUpdate() {
  // Frees the provider that failed earlier. This comes before the update below, which may retire
  // another one.
  _retired.reset();
  if (_attempt) _attempt->OnUpdate();
}

void TitleRequests::GetSystemInfo(std::function<void(bool, TitleSystemInfo)> callback) {
  SendAccountKind(ServiceType::GetSystemInfo,
                  [callback = std::move(callback)](const Network::ResponseHeader& response) {
                    if (callback) callback(response.success, TitleSystemInfo{});
                  });
}

void TitleRequests::SetSystemInfo(const std::string&, const std::string&,
                                  std::function<void(bool)> callback) {
  SendAccountKind(ServiceType::SetSystemInfo,
                  [callback = std::move(callback)](const Network::ResponseHeader& response) {
                    if (callback) callback(response.success);
                  });
}

void TitleRequests::EnterGame(std::function<void(int32_t)> progress,
                              std::function<void(bool, std::string)> callback) {
  // Called before progress is moved into the lambda. 100 follows only on success, so a failed
  // entry stays at 10.
  if (progress) progress(10);
  SendAccountKind(ServiceType::EnterGame, [progress = std::move(progress), callback = std::move(callback)](
                                              const Network::ResponseHeader& response) {
    if (response.success && progress) progress(100);
    if (!response.success) Engine::Log::Warning(LOG, "enter game failed: code {}", response.errorCode);
    if (callback) callback(response.success, response.message);
  });
}

bool TitleRequests::FirstGameStartClear() {
  auto* manager = Manager();
  return manager != nullptr && manager->tutorial().FirstGameStart().clear;
}

}  // namespace Ostrelvane::App
