#pragma once
#include <functional>
#include <memory>

#include "core/Credentials.h"
#include "core/LoginType.h"

namespace Services {
class GamesService;
}

namespace Ostrelvane::Network {

// The login state: runs one provider, then the sign-in request that matches it, and keeps the
// provider of the signed-in account. Main thread only; the network manager updates it each frame.
class Authorization {
 public:
  enum class Status : int32_t { NotAuthorized = 0, InProgress = 1, Done = 2 };

  // gamesService: the platform's games service, for the games-service provider (none: that
  // login fails); debugLog: its own debug log, for development runs only.
  explicit Authorization(Services::GamesService* gamesService = nullptr, bool debugLog = false);
  ~Authorization();
  Authorization(const Authorization&) = delete;  // providers report back here
  Authorization& operator=(const Authorization&) = delete;

  [[nodiscard]] const ILoginData& current() const noexcept { return *_active; }
  [[nodiscard]] Status status() const noexcept;

  // Replaces the network manager's login state and sends the stored-token sign-in.
  static void TryAutoLogin(std::function<void(bool)> callback);
  // Every outcome calls back exactly once, an unsupported type at once with false; so does a
  // call while a login is under way, which goes on.
  void TryLogin(LoginType type, std::function<void(bool)> callback);
  void ChangeCustomToFederation(LoginType type, std::function<void(bool)> callback);
  void OnUpdate();

 private:
  void OnLogin(bool success);
  void Complete(bool success);

  static ICredentials& NotAuthorized();

  Services::GamesService* _gamesService;
  bool _debugLog;
  ICredentials* _active;                 // the placeholder or an owned provider
  std::unique_ptr<ICredentials> _owned;  // the active provider when it is not the placeholder
  std::unique_ptr<ICredentials> _inProgress;
  std::unique_ptr<ICredentials> _retired;  // a provider that ended inside its own report
  bool _changeCustomToFederation = false;
  std::function<void(bool)> _callback;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ostrelvane::Network
