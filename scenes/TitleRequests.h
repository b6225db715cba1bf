#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/LoginType.h"
#include "network/server/BackendServer.h"

namespace Ostrelvane::App {

// The account on another device, as the system info tells it.
struct TitleSystemInfo {
  bool differentDevice = false;
  std::chrono::system_clock::time_point logoutTime;
  std::string inDate;
};

// The title chain's calls into the network client, each answered once on a later frame. A pressed
// button signs in through the network manager's login state, made here when there is none.
class TitleRequests {
 public:
  TitleRequests() = default;
  ~TitleRequests();
  TitleRequests(const TitleRequests&) = delete;  // answers point back here
  TitleRequests& operator=(const TitleRequests&) = delete;

  [[nodiscard]] static bool IsAvailable();
  [[nodiscard]] static bool BackendReady();
  static void GetTempNotice(std::function<void(bool, std::string)> callback);
  static void GetServerStatus(std::function<void(bool, Network::ServerStatus)> callback);
  static void GetVersion(std::string& version, int32_t& forceUpdate);
  [[nodiscard]] static std::string GetNickName();
  static void ConnectNotification();

  void LoginWithToken(std::function<void(bool)> callback);
  // One sign-in attempt at a time: the provider of the type proves the player, then the backend
  // signs in. A second call while one runs is refused (false).
  void TryLogin(LoginType type, std::function<void(bool)> callback);
  // The stored session was valid, or a pressed button signed in.
  [[nodiscard]] bool SignedIn() const;

  static void GetSystemInfo(std::function<void(bool, TitleSystemInfo)> callback);
  static void SetSystemInfo(const std::string& deviceId, const std::string& inDate,
                            std::function<void(bool)> callback);
  // Progress 10, 50 and 100 on the way; the result with the failure's text.
  static void EnterGame(std::function<void(int32_t)> progress,
                        std::function<void(bool, std::string)> callback);
  [[nodiscard]] static bool FirstGameStartClear();

 private:
  bool _sessionValid = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Ostrelvane::App
