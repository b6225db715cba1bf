#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/BaseScene.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "scenes/TitleRequests.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/title/AgreementPopup.h"
#include "ui/title/ITitleUIManager.h"
#include "ui/title/SystemPopups.h"
#include "ui/title/Title.h"

namespace Ostrelvane {

// The "Title" scene's controller: from the first frame to the next scene it runs the start-up
// chain (network check, the network client's start, backend, music, server status, version,
// sign-in, agreement, notifications, device, enter game). Each popup is loaded on first use and kept.
class TitleScene final : public BaseScene, public UI::ITitleUIManager {
 public:
  static constexpr const char* TITLE_PATH_NAME = "Title";
  static constexpr const char* MAINTENANCE_POPUP_PATH = "MaintenancePopup";
  static constexpr const char* VERSION_UPDATE_POPUP_PATH = "VersionUpdatePopup";
  static constexpr const char* AGREEMENT_POPUP_PATH = "AgreementPopup";
  static constexpr const char* CHECK_DEVICE_POPUP_PATH = "CheckDevicePopup";
  static constexpr const char* BLOCKED_VERSION = "9999.0.0";
  static constexpr int32_t TITLE_BGM = 3;
  // A backend that has not started by then has failed: the player is told and may only leave.
  static constexpr float BACKEND_START_LIMIT = 10.0f;

  TitleScene() { _scene = Scene::Title; }

  void OnLogin(LoginType type) override;
  void OnProgress(int32_t percent);
  void Quit();
  void OnNextScene();

  [[nodiscard]] bool IsGameStart() const noexcept { return _isGameStart; }
  [[nodiscard]] App::TitleRequests& Requests() noexcept { return _requests; }

  // 1 when b is newer than a, -1 when older, 0 when equal; none when either is not two to four
  // dot-separated whole numbers. A missing component ranks below a present one.
  [[nodiscard]] static std::optional<int> CompareVersions(std::string_view a, std::string_view b);
  // The maintenance message: "system_013" with both times of "start,end", else "system_003".
  [[nodiscard]] static std::string MaintenanceMessage(const std::string& notice);

  void Start() override;

 private:
  Engine::Routine StartLoading();
  Engine::Routine CheckNetwork();
  Engine::Routine Process();
  Engine::Routine CheckServerStatus();
  Engine::Routine CheckVersion();
  Engine::Routine Agreement();
  Engine::Routine CheckDevice();
  void EnterGame();
  void OnLoginComplete(bool success);
  // A request's answer may come after the title is gone: it then does nothing.
  template <typename F>
  auto Guarded(F f) {
    return [self = Engine::Ref<TitleScene>(this), f = std::move(f)](auto&&... args) {
      if (self) f(std::forward<decltype(args)>(args)...);
    };
  }
  UI::ButtonActionPopup* ActionPopup();
  void ShowFatal(const std::string& textId);

  App::TitleRequests _requests;
  bool _isGameStart = false;
  Engine::Ref<UI::Title> _title;
  Engine::Ref<UI::ButtonActionPopup> _buttonActionPopup;
  Engine::Ref<UI::MaintenancePopup> _maintenancePopup;
  Engine::Ref<UI::VersionUpdatePopup> _versionUpdatePopup;
  Engine::Ref<UI::CheckDevicePopup> _checkDevicePopup;
  Engine::Ref<UI::AgreementPopup> _agreementPopup;
  // The answers the chain's waits look at, set by the callbacks.
  bool _answered = false;
  bool _resolved = false;
  bool _sessionValid = false;
  std::string _maintenanceText;
};

}  // namespace Ostrelvane
