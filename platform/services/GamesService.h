#pragma once
#include <functional>
#include <string>

namespace Services {

enum class AuthStatus : int32_t { Success, Failed, Canceled };

// The platform's games-service sign-in. Callbacks are called once each, on the main thread.
class GamesService {
 public:
  virtual ~GamesService() = default;

  // The local player: authenticated or not, and its id ("" while not authenticated).
  [[nodiscard]] virtual bool IsAuthenticated() const = 0;
  [[nodiscard]] virtual std::string PlayerId() const = 0;
  // Makes the service the app's social platform; the debug log shows the service's own steps.
  virtual void Activate(bool debugLog) = 0;
  virtual void Authenticate(std::function<void(AuthStatus)> callback) = 0;
  // A server access code for the backend's federation sign-in; "" when there is none (not
  // authenticated, or the service failed).
  virtual void RequestServerAccessCode(bool forceRefresh,
                                       std::function<void(const std::string& code)> callback) = 0;
};

}  // namespace Services
