/*
 * Puts the network calls of the title's start-up chain behind one small class, so the scene never
 * touches the network manager for them. Most calls are static and pass straight through, with a
 * fallback for a missing manager. The two login calls belong to an instance: their answers hold a
 * weak pointer to its alive flag and are dropped once the instance is gone. A valid stored session
 * is remembered here, while a button login leaves its state on the manager, and SignedIn joins the
 * two.
 */
#include "scenes/TitleRequests.h"

#include <utility>

#include "data/Tutorial.h"
#include "network/client/Authorization.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkService.h"
#include "network/client/Services.h"
#include "scenes/ApplicationManager.h"

namespace Ostrelvane::App {

namespace {

// Instance is asked for only after Verify agrees. A null result is an expected case, and each
// caller here has its own fallback for it.
Network::NetworkManager* Manager() {
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
}

// Enter game, whose failure text the title shows: the data objects take the answer first, as
// in every service, then the caller hears the result with the answer's message.
class TitleEnterGameService final
    : public Network::NetworkService<Network::RequestEnterGame, Network::ResponseEnterGame>,
      public Network::IResponseModule,
      public Network::IUpdateHandler<Network::ResponseEnterGame>,
      public Network::ICallbackHandler<Network::ResponseEnterGame> {
 public:
  TitleEnterGameService(std::function<void(int32_t)> progress,
                        std::function<void(bool, std::string)> callback)
      : NetworkService(ServiceType::EnterGame),
        _progress(std::move(progress)),
        _callback(std::move(callback)) {}
  void UpdateData(const Network::ResponseEnterGame& response, Network::IDataManager& data) override {
    Network::UpdateData(response, data);
  }
  void Callback(const Network::ResponseEnterGame& response, Network::IDataManager&) override {
    if (_callback) _callback(response.success, response.message);
  }

 protected:
  void FillRequest(Network::RequestEnterGame& request) override { request.progressCallback = _progress; }
  // The service is its own response module, so UpdateData and Callback above are the handlers
  // offered for the answer.
  Network::IResponseModule* GetResponseHandler() override { return this; }

 private:
  std::function<void(int32_t)> _progress;
  std::function<void(bool, std::string)> _callback;
};

}  // namespace

// Pending login answers test whether their weak pointer has expired, not the flag's value. It
// expires when the member, the only shared owner, is destroyed right after this body.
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
  Network::NetworkManager::RequestGetTempNotice(
      [callback = std::move(callback)](bool isUse, const std::string& contents) {
        callback(isUse, contents);
      });
}

void TitleRequests::GetServerStatus(std::function<void(bool, Network::ServerStatus)> callback) {
  if (auto* manager = Manager()) return manager->GetServerStatus(std::move(callback));
  // Without a manager the answer comes before this call returns, so a caller must reset its
  // waiting flag before calling, not after.
  callback(false, Network::ServerStatus::Online);
}

void TitleRequests::GetVersion(std::string& version, int32_t& forceUpdate) {
  // Both outputs are reset first, so without a manager the caller reads an empty version, which
  // the title takes as no version to check.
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
  std::weak_ptr<bool> alive = _alive;
  Network::NetworkManager::RequestLoginWithToken([this, alive, callback = std::move(callback)](bool success) {
    if (alive.expired()) return;
    // Set before the callback runs, so SignedIn already holds when the caller hears of the
    // success.
    if (success) _sessionValid = true;
    if (callback) callback(success);
  });
}

void TitleRequests::TryLogin(LoginType type, std::function<void(bool)> callback) {
  auto* manager = Manager();
  if (manager == nullptr) {
    if (callback) callback(false);
    return;
  }
  // Created on the first attempt and kept on the manager, where later attempts reuse it and
  // SignedIn reads its status.
  if (!manager->authorization)
    manager->authorization = std::make_unique<Network::Authorization>(
        ApplicationManager::Options().gamesService, manager->simulation());
  std::weak_ptr<bool> alive = _alive;
  manager->authorization->TryLogin(type, [alive, callback = std::move(callback)](bool success) {
    if (!alive.expired() && callback) callback(success);
  });
}

bool TitleRequests::SignedIn() const {
  if (_sessionValid) return true;
  auto* manager = Manager();
  return manager != nullptr && manager->authorization &&
         manager->authorization->status() == Network::Authorization::Status::Done;
}

void TitleRequests::GetSystemInfo(std::function<void(bool, TitleSystemInfo)> callback) {
  Network::NetworkManager::RequestGetSystemInfo(
      [callback = std::move(callback)](bool success, const Network::SystemInfo* info) {
        TitleSystemInfo out;
        if (info != nullptr) {
          out.differentDevice = info->differentDevice;
          out.logoutTime = std::chrono::system_clock::time_point(info->logoutTime.time_since_epoch());
          out.inDate = info->inDate;
        }
        // Success is reported only together with an info object; otherwise the caller gets false
        // and a default TitleSystemInfo.
        if (callback) callback(success && info != nullptr, out);
      });
}

void TitleRequests::SetSystemInfo(const std::string& deviceId, const std::string& inDate,
                                  std::function<void(bool)> callback) {
  Network::NetworkManager::RequestSetSystemInfo(deviceId, inDate, std::move(callback));
}

void TitleRequests::EnterGame(std::function<void(int32_t)> progress,
                              std::function<void(bool, std::string)> callback) {
  if (Manager() == nullptr) {
    // The empty text tells the title to show its own general failure message.
    if (callback) callback(false, std::string());
    return;
  }
  std::make_shared<TitleEnterGameService>(std::move(progress), std::move(callback))->SendQueue();
}

bool TitleRequests::FirstGameStartClear() {
  auto* manager = Manager();
  // A missing manager counts as not cleared, which sends the title to the game scene instead of
  // the lobby.
  return manager != nullptr && manager->data().tutorial().FirstGameStart().clear;
}

}  // namespace Ostrelvane::App
