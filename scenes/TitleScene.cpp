/*
 * Runs the title screen as one chain of coroutines, from the network check to loading the next
 * scene. Each step sends a request or shows a popup, then waits until a callback sets a member
 * flag. The steps share the flags _answered and _resolved, so each must clear its flag before
 * asking, and no two steps may wait at once. A step that must not go on leaves its flag unset
 * while the app is asked to quit. Login buttons work beside the chain, which only polls whether
 * the player is signed in.
 */
#include "scenes/TitleScene.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#include "core/Constants.h"
#include "core/Localization.h"
#include "core/SoundManager.h"
#include "data/Option.h"
#include "data/Texts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/services/DeviceServices.h"
#include "scenes/ApplicationManager.h"
#include "ui/framework/Localize.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane {

namespace {

constexpr const char* LOG = "title";

// Turns "1.2.10" into 1, 2, 10. Only digits and dots are accepted, in two to four parts, so "1",
// "1..2", "1.2." and "v1.2" all give nullopt.
std::optional<std::vector<int64_t>> ParseVersion(std::string_view text) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    // Nine digits at most keep the value below one billion, so the sum below cannot overflow.
    if (part.empty() || part.size() > 9) return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

// "2026-03-10 08:00", with a "T" or a space, seconds optional, read as UTC.
std::optional<std::string> ParseDateTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char sep = 0;
  int used = 0;
  // The %n is not counted in the result, so a full match gives 6, the separator included. It
  // stores how many characters were read, and the rest of the text starts there.
  const int got =
      std::sscanf(text.c_str(), " %4d-%2d-%2d%c%2d:%2d%n", &year, &month, &day, &sep, &hour, &minute, &used);
  if (got != 6 || (sep != 'T' && sep != ' ')) return std::nullopt;
  std::string rest = text.substr(static_cast<size_t>(used));
  if (!rest.empty() && rest.front() == ':') {
    int more = 0;
    if (std::sscanf(rest.c_str(), ":%2d%n", &second, &more) != 1) return std::nullopt;
    rest = rest.substr(static_cast<size_t>(more));
  }
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == 'Z')) rest.pop_back();
  while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
  if (!rest.empty()) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  // Seconds are checked but not shown: "2026-03-10T08:00:30Z" leaves ":30Z" after the first scan,
  // then "Z", then nothing, and gives "2026-03-10 08:00".
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", year, month, day, hour, minute);
}

// The search resumes behind the inserted value, so a value that itself contains the key is not
// replaced again.
std::string ReplaceAll(std::string text, std::string_view key, const std::string& value) {
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

}  // namespace

// The sign tells whether b is the newer one: a "1.2.3" against b "1.2.10" gives 1, since 10 is
// above 3 as a number, and the reverse gives -1. "1.2" against "1.2.0" also gives 1. If either
// text cannot be parsed there is no order at all.
std::optional<int> TitleScene::CompareVersions(std::string_view a, std::string_view b) {
  auto left = ParseVersion(a);
  auto right = ParseVersion(b);
  if (!left || !right) return std::nullopt;
  for (size_t i = 0; i < std::max(left->size(), right->size()); ++i) {
    if (i >= left->size()) return 1;  // a present component ranks above a missing one
    if (i >= right->size()) return -1;
    if ((*left)[i] != (*right)[i]) return (*right)[i] > (*left)[i] ? 1 : -1;
  }
  return 0;
}

std::string TitleScene::MaintenanceMessage(const std::string& notice) {
  if (!notice.empty()) {
    const size_t comma = notice.find(',');
    // Exactly one comma is required, with a date on each side, to fill the "from" and "to" places
    // of the text. Any other notice, an empty one included, falls back to the general message.
    if (comma != std::string::npos && notice.find(',', comma + 1) == std::string::npos) {
      auto from = ParseDateTime(notice.substr(0, comma));
      auto to = ParseDateTime(notice.substr(comma + 1));
      if (from && to)
        return ReplaceAll(ReplaceAll(Localization::Get("system_013"), "{0}", *from), "{1}", *to);
    }
  }
  return Localization::Get("system_003");
}

void TitleScene::Start() {
  // The start-up has run (main does it before the first scene): tables and texts are there.
  UI::Manager::Instance()->Initialize();
  _title = UI::Manager::Instance()->LoadUI<UI::Title>(TITLE_PATH_NAME, 0);
  if (_title) {
    _title->Initialize(this, ApplicationManager::Options().applicationVersion);
    // The buttons come when the session check has failed, the bar with the enter-game request.
    _title->ShowLoginButton(false);
    _title->ShowProgress(false);
  }
  StartCoroutine(StartLoading());
}

// The network must be reachable before StartNetwork is called, and Process relies on that call
// because it begins by waiting for the backend.
Engine::Routine TitleScene::StartLoading() {
  co_await CheckNetwork();
  co_await Engine::Wait::NextFrame();
  ApplicationManager::StartNetwork();
  StartCoroutine(Process());
}

// Loaded on first use and then shared by the network check, fatal errors and enter-game failures.
// It can be null when loading fails, so callers test it.
UI::ButtonActionPopup* TitleScene::ActionPopup() {
  if (!_buttonActionPopup)
    _buttonActionPopup = UI::Manager::Instance()->LoadUI<UI::ButtonActionPopup>("ButtonActionPopup", 1);
  return _buttonActionPopup.Get();
}

Engine::Routine TitleScene::CheckNetwork() {
  while (!App::TitleRequests::IsAvailable()) {
    // Cleared in every round; otherwise the press from the last round would end the next wait at
    // once.
    _answered = false;
    if (auto* popup = ActionPopup())
      popup->Show("", Localization::Get("system_014"), Localization::Get("info_008"), "",
                  [this](bool) { _answered = true; });
    auto answered = [this] { return _answered; };
    co_await Engine::Wait::Until(answered);
    co_await Engine::Wait::Seconds(0.5f);
  }
}

// There is no way on from here: either answer quits, and without the popup the app quits directly.
void TitleScene::ShowFatal(const std::string& textId) {
  if (auto* popup = ActionPopup())
    popup->Show("", Localization::Get(textId), Localization::Get("info_008"), "", [this](bool) { Quit(); });
  else
    Quit();
}

Engine::Routine TitleScene::Process() {
  // The deadline is fixed once as a point in real time, so the wait below ends even if the backend
  // never becomes ready.
  const float limit = Engine::Time::realtimeSinceStartup() + BACKEND_START_LIMIT;
  auto readyOrLate = [limit] {
    return App::TitleRequests::BackendReady() || Engine::Time::realtimeSinceStartup() >= limit;
  };
  co_await Engine::Wait::Until(readyOrLate);
  // The wait ends for either reason, so readiness is tested again to tell a start from a timeout.
  if (!App::TitleRequests::BackendReady()) {
    Engine::Log::Error(LOG, "the backend client did not start within {} s", BACKEND_START_LIMIT);
    ShowFatal("system_004");
    co_return;
  }
  auto* network = Network::NetworkManager::Instance();
  if (network != nullptr && network->data().option().bgm)
    if (auto* sound = SoundManager::Instance()) sound->Play(SoundType::Bgm, TITLE_BGM);

  co_await CheckServerStatus();
  co_await CheckVersion();
  if (_title) _title->SetMessage(Localization::Get("system_008"));

  _answered = false;
  // This callback needs no Guarded wrapper because TitleRequests drops the answer itself once it
  // has been destroyed.
  _requests.LoginWithToken([this](bool valid) {
    _sessionValid = valid;
    _answered = true;
  });
  auto answered = [this] { return _answered; };
  co_await Engine::Wait::Until(answered);
  if (!_sessionValid) {
    if (_title) {
      _title->ShowLoginButton(true);
      _title->HideMessage();  // nothing signs in until the player picks a button
    }
    // Polling the state, not one attempt's result, lets the player fail and press a button again
    // while the chain keeps waiting.
    auto signedIn = [this] { return _requests.SignedIn(); };
    co_await Engine::Wait::Until(signedIn);
  }
  // The agreement is on record once the account has its nickname, which only the enter-game
  // after it gives: a player who closed the game at the popup meets it again on a kept session.
  co_await Agreement();
  if (_title) {
    _title->ShowProgress(true);
    _title->ShowLoginButton(false);
  }
  App::TitleRequests::ConnectNotification();
  co_await CheckDevice();
  if (_title) _title->SetMessage(Localization::Get("system_009"));
  EnterGame();
}

void TitleScene::EnterGame() {
  App::TitleRequests::EnterGame(Guarded([this](int32_t percent) { OnProgress(percent); }),
                                Guarded([this](bool success, const std::string& message) {
                                  if (success) {
                                    // The next scene is loaded for the first success only, even if
                                    // a retry leads to a second one.
                                    if (_isGameStart) return;
                                    _isGameStart = true;
                                    OnNextScene();
                                    return;
                                  }
                                  // The title stays; the player reads why and tries again.
                                  if (auto* popup = ActionPopup())
                                    popup->Show(
                                        "", message.empty() ? Localization::Get("system_004") : message,
                                        Localization::Get("info_008"), "", [this](bool) { EnterGame(); });
                                }));
}

Engine::Routine TitleScene::CheckServerStatus() {
  _maintenanceText.clear();
  _answered = false;
  // The text is kept whatever the flag says, because it is used only if the server status below
  // turns out not to be online.
  App::TitleRequests::GetTempNotice(Guarded([this](bool, const std::string& text) {
    _maintenanceText = text;
    _answered = true;
  }));
  auto answered = [this] { return _answered; };
  co_await Engine::Wait::Until(answered);

  _resolved = false;
  App::TitleRequests::GetServerStatus(Guarded([this](bool success, Network::ServerStatus status) {
    // A failed status query counts as online, so it does not hold the player at the title.
    if (!success || status == Network::ServerStatus::Online) {
      _resolved = true;
      return;
    }
    if (!_maintenancePopup)
      _maintenancePopup = UI::Manager::Instance()->LoadUI<UI::MaintenancePopup>(MAINTENANCE_POPUP_PATH, 1);
    if (!_maintenancePopup) return Quit();
    _maintenancePopup->Show(Localization::Get("system_012"), MaintenanceMessage(_maintenanceText),
                            Localization::Get("info_008"), "", [this](bool goOn) {
                              if (!goOn) return Quit();
                              _resolved = true;
                            });
  }));
  auto resolved = [this] { return _resolved; };
  co_await Engine::Wait::Until(resolved);
}

Engine::Routine TitleScene::CheckVersion() {
  std::string version;
  int32_t forceUpdate = 0;
  App::TitleRequests::GetVersion(version, forceUpdate);
  // Nothing to compare with, for example when there is no network manager, so the check is
  // skipped.
  if (version.empty()) co_return;
  // Compared as plain text before any parsing, so the blocked marker need not look like a version.
  if (version == BLOCKED_VERSION) {
    ShowFatal("system_019");
    auto never = [] { return false; };
    co_await Engine::Wait::Until(never);  // the chain does not go on; the popup ends the app
  }
  auto order = CompareVersions(ApplicationManager::Options().applicationVersion, version);
  if (!order) {
    Engine::Log::Warning(LOG, "a version text is not two to four numbers; no version check");
    co_return;
  }
  // Only a newer server version asks for an update: app 1.4.0 against 1.5.0 gives 1 and goes on to
  // the popup, while equal or older server versions end the check here.
  if (*order <= 0) co_return;
  if (!_versionUpdatePopup)
    _versionUpdatePopup =
        UI::Manager::Instance()->LoadUI<UI::VersionUpdatePopup>(VERSION_UPDATE_POPUP_PATH, 2);
  if (!_versionUpdatePopup) co_return;
  const bool forced = forceUpdate == 2;
  _resolved = false;
  // Choosing to update quits even when no device service can open the store. Declining goes on
  // only if the update is not forced.
  _versionUpdatePopup->Show(forced, [this, forced](bool update) {
    if (update) {
      if (auto* device = ApplicationManager::Options().device) device->OpenUrl(Constants::StoreUrl());
      return Quit();
    }
    if (forced) return Quit();
    _resolved = true;
  });
  auto resolved = [this] { return _resolved; };
  co_await Engine::Wait::Until(resolved);
}

Engine::Routine TitleScene::Agreement() {
  const std::string nickname = App::TitleRequests::GetNickName();
  if (!nickname.empty()) co_return;
  if (!_agreementPopup) {
    _agreementPopup = UI::Manager::Instance()->LoadUI<UI::AgreementPopup>(AGREEMENT_POPUP_PATH, 2);
    if (_agreementPopup) _agreementPopup->Initialize(ApplicationManager::Options().device);
  }
  if (!_agreementPopup) co_return;
  _agreementPopup->Show();
  // The popup reports nothing back; its being hidden or destroyed is the signal to go on.
  auto hidden = [this] { return !_agreementPopup || !_agreementPopup->GetGameObject().ActiveSelf(); };
  co_await Engine::Wait::Until(hidden);
}

Engine::Routine TitleScene::CheckDevice() {
  _resolved = false;
  App::TitleRequests::GetSystemInfo(Guarded([this](bool success, const App::TitleSystemInfo& info) {
    // A failed query or a popup that cannot be loaded lets the player through, unlike the
    // maintenance step, which quits without its popup.
    if (!success || !info.differentDevice) {
      _resolved = true;
      return;
    }
    if (!_checkDevicePopup)
      _checkDevicePopup = UI::Manager::Instance()->LoadUI<UI::CheckDevicePopup>(CHECK_DEVICE_POPUP_PATH, 7);
    if (!_checkDevicePopup) {
      _resolved = true;
      return;
    }
    _checkDevicePopup->Initialize(info.logoutTime);
    // The inDate is copied because the player answers after info has gone out of scope. Choosing
    // this device goes on whether or not the update is stored.
    _checkDevicePopup->Show([this, inDate = info.inDate](bool here) {
      if (!here) return Quit();
      auto* device = ApplicationManager::Options().device;
      App::TitleRequests::SetSystemInfo(device != nullptr ? device->DeviceId() : std::string(), inDate,
                                        Guarded([this](bool) { _resolved = true; }));
    });
  }));
  auto resolved = [this] { return _resolved; };
  co_await Engine::Wait::Until(resolved);
}

// The result only updates the screen. The chain in Process moves on by itself when SignedIn
// becomes true.
void TitleScene::OnLogin(LoginType type) {
  _requests.TryLogin(type, [this](bool success) { OnLoginComplete(success); });
}

void TitleScene::OnLoginComplete(bool success) {
  if (!_title) return;
  _title->SetMessage(success ? "login success" : "login failed");
  if (!success) _title->OnLoginFailed();
}

void TitleScene::OnProgress(int32_t percent) {
  if (_title) _title->SetProgress(static_cast<float>(percent));
}

// This only requests the end, so callers return with their flag unset and the chain stays where it
// is.
void TitleScene::Quit() {
  Engine::Log::Info(LOG, "the player leaves the game from the title");
  if (auto* runtime = Engine::Runtime::Current()) runtime->RequestQuit();
}

void TitleScene::OnNextScene() {
  auto* scenes = SceneManager::Instance();
  if (scenes == nullptr) return;
  scenes->LoadScene(App::TitleRequests::FirstGameStartClear() ? Scene::Lobby : Scene::Game, true);
}

}  // namespace Ostrelvane
