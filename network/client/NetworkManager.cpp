/*
 * Owns the game data, the embedded backend client and the gateway built on it, and steps them once
 * per Update. Requests come in through Detail::Enqueue, wait in _sendQueue and go out one at a
 * time, the next only after the one in _waitQueue has completed. Initialize has to run first,
 * since Enqueue refuses requests until then, and it reads the options, which must therefore be set
 * earlier. The same step drives the login, the server clock and the notice polling.
 */
#include "network/client/NetworkManager.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/Localization.h"
#include "data/ContentUnlock.h"
#include "data/DataManager.h"
#include "data/User.h"
#include "network/client/Authorization.h"
#include "network/client/NetworkReports.h"
#include "network/client/Services.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/FileErrorReporter.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalStore.h"

namespace Ostrelvane::Network {

namespace {

constexpr const char* LOG = "network";

// Each world's own; options given before any world exists start each world's.
struct StoredOptions {
  StoredOptions() = default;
  // A new world starts from a copy of the detached options, so later changes to either one do not
  // reach the other.
  explicit StoredOptions(Engine::Runtime&)
      : StoredOptions(Engine::RuntimeService<StoredOptions>::Detached()) {}
  NetworkOptions options;
};

NetworkOptions& WorldOptions() {
  return Engine::RuntimeService<StoredOptions>::GetOrDetached().options;
}

// A key setting: given, or the named entry of the config asset. Never logged.
std::optional<std::string> KeySetting(const std::optional<std::string>& given, const char* name) {
  if (given) return given;
  auto config = Engine::Assets::LoadJson(NetworkManager::CONFIG_KEY);
  if (config && config->is_object()) {
    // An entry that is missing, not a string or empty counts as no key, so Initialize takes its
    // error branch.
    if (auto it = config->find(name);
        it != config->end() && it->is_string() && !it->get_ref<const std::string&>().empty())
      return it->get<std::string>();
  }
  return std::nullopt;
}

// Verify is asked before Instance, so the helpers below get null when there is no usable manager
// and fall back to their own default.
NetworkManager* Live() {
  return NetworkManager::Verify() ? NetworkManager::Instance() : nullptr;
}

}  // namespace

namespace Detail {

void Enqueue(std::shared_ptr<INetworkService> service) {
  if (!service) return;
  NetworkManager* manager = NetworkManager::Instance();
  if (manager != nullptr && manager->initialized()) return manager->SendQueue(std::move(service));
  // A manager that has not started never sends its queue: the caller hears the failure now.
  Engine::Log::Error(LOG,
                     "a request of kind {} was queued before the network started; it is answered as failed",
                     static_cast<int32_t>(service->type()));
  if (manager != nullptr) service->Refuse(manager->data(), Localization::Get("system_004"));
}

void SendToServer(const RequestHeader& request, const ResponseCallback& answer) {
  if (auto* manager = Live()) manager->Send(request, answer);
}

bool Simulation() {
  auto* manager = Live();
  return manager != nullptr && manager->simulation();
}

IDataManager* DataManager() {
  auto* manager = Live();
  return manager != nullptr ? &manager->data() : nullptr;
}

}  // namespace Detail

void ReportServiceError(const std::string& message) {
  NetworkReports::Current().requestFailed.Raise(RequestFailure{message, FailureView::ErrorDialog});
}

// The data exists from construction on, not from Initialize: Enqueue hands it to Refuse while the
// manager is still uninitialized.
NetworkManager::NetworkManager() : _data(std::make_unique<Data::DataManager>(this)) {}

NetworkManager::~NetworkManager() {
  // Cleared only if it is this manager's data, so another manager that has since published its own
  // keeps it. OnDestroy makes the same check; this one covers destruction without it.
  if (IDataManager::Current() == _data.get()) IDataManager::SetCurrent(nullptr);
}

void NetworkManager::SetOptions(NetworkOptions options) {
  WorldOptions() = std::move(options);
}

const NetworkOptions& NetworkManager::Options() {
  return WorldOptions();
}

void NetworkManager::Initialize(bool simulation) {
  if (_initialized) return;
  _simulation = simulation;
  _data->Initialize();
  // A development run enters the lobby on this data without an account load: what is open
  // already is no news to the player.
  _data->contentUnlock().UpdateUnlock();
  // Published only once the data is initialized and its unlocks are settled, so code reading
  // Current does not see it half built.
  IDataManager::SetCurrent(_data.get());

  Backend::EmbeddedOptions backend;
  backend.dataDir = WorldOptions().dataDir;
  backend.seedDir = WorldOptions().seedDir;
  if (auto key = KeySetting(WorldOptions().tokenKey, "tokenKey")) {
    backend.tokenKey = std::move(*key);
  } else {
    Engine::Log::Error(LOG, "{} has no token key; the backend client cannot keep a session", CONFIG_KEY);
  }
  backend.clock = WorldOptions().serverClock;
  backend.frameCounter = [] { return Engine::Time::frameCount(); };
  // The lambda keeps the raw pointer, so the games service has to outlive the client. Without a
  // service no redeem function is set.
  if (auto* games = WorldOptions().gamesService)
    backend.redeemServerAccessCode = [games](const std::string& code) {
      return games->RedeemServerAccessCode(code);
    };
  _client = std::make_unique<Backend::EmbeddedClient>(std::move(backend));
  // Runs between the creation of the client and that of the gateway, so whatever it changes on the
  // client is in place before the gateway initializes.
  if (WorldOptions().prepare) WorldOptions().prepare(*_client);

  _server = std::make_unique<BackendServer::BackendServer>(*_client);
  _server->Initialize();
  _server->SetGameClock(this);
  _server->SetDevelopment(simulation);
  // The gateway's reports (an item id that took too many draws) go to a file beside the backend.
  _errorReporter =
      std::make_unique<Services::FileErrorReporter>(WorldOptions().dataDir, WorldOptions().serverClock);
  _server->SetErrorReporter(_errorReporter.get());
  // One store for the whole game: every shop manager buys through it and the gateway checks with
  // it. Without a key no receipt can be signed, so every paid offer is refused.
  if (auto key = KeySetting(WorldOptions().receiptKey, "receiptKey")) {
    _store = std::make_unique<Services::LocalStore>(WorldOptions().dataDir, *key);
    _server->SetStore(_store.get());
  } else {
    Engine::Log::Error(LOG, "{} has no receipt key; no paid offer can be bought", CONFIG_KEY);
  }
  if (auto* device = WorldOptions().device)
    _server->SetDeviceInfo(device->DeviceId(), WorldOptions().applicationVersion);
  // Both handlers capture this manager, which owns the gateway that holds them.
  _server->SetErrorHandler([this](ServerErrorType type) { OnServerError(type); });
  _server->SetNotificationHandler([this](ServerNotificationType type) { OnServerNotification(type); });
  _serverTimeTimer = Core::Timer();
  _resetTimer = Core::Timer();
  // Set last: until the whole setup is done Enqueue refuses requests and BackendReady stays false.
  _initialized = true;
}

bool NetworkManager::BackendReady() const {
  return _initialized && _server && _server->IsInitialized();
}

void NetworkManager::Update() {
  // The client answers before the queue step, so an answer retires its service this frame.
  if (_client) _client->Poll();
  // The client above is polled even while the gateway is not ready; queues, login and timers wait
  // for it.
  if (!BackendReady()) return;

  // One request is in flight at a time, and each frame either sends or retires. With A and B
  // queued, one frame sends A, the frame that finds A complete only removes it, and the frame
  // after that sends B.
  if (_waitQueue.empty()) {
    if (!_sendQueue.empty()) {
      // Copied, not moved, so the entry stays at the front during Send. A request queued from
      // inside Send goes to the back, and pop_front still removes this one.
      auto service = _sendQueue.front();
      service->Send();
      _sendQueue.pop_front();
      _waitQueue.push_back(std::move(service));
    }
  } else if (_waitQueue.front()->complete()) {
    _waitQueue.pop_front();
  }
  _server->OnUpdate();
  if (authorization) authorization->OnUpdate();
  UpdateServerTime();
  if (Engine::SceneManager::GetActiveScene().Name() != TITLE_SCENE) UpdateTempNotice();
}

void NetworkManager::OnDestroy() {
  if (_server) _server->OnDestroy();
  if (IDataManager::Current() == _data.get()) IDataManager::SetCurrent(nullptr);
  Core::PersistentSingleton<NetworkManager>::OnDestroy();
}

void NetworkManager::SendQueue(std::shared_ptr<INetworkService> service) {
  if (service) _sendQueue.push_back(std::move(service));
}

void NetworkManager::Send(const RequestHeader& request, const ResponseCallback& callback) {
  if (_server) _server->Send(request, callback);
}

std::string NetworkManager::GetNickName() {
  return _server ? _server->GetNickName() : std::string();
}
Data::DateTime NetworkManager::GetFirstLoginTime() {
  return _server ? _server->GetFirstLoginTime() : Data::NEVER;
}

void NetworkManager::GetVersion(std::string& version, int32_t& forceUpdate) {
  // The outputs are reset first, so without a gateway the caller reads an empty version and 0
  // instead of its old values.
  version.clear();
  forceUpdate = 0;
  if (_server) _server->GetVersion(version, forceUpdate);
}

void NetworkManager::GetServerStatus(std::function<void(bool, ServerStatus)> callback) {
  if (_server) _server->GetServerStatus(std::move(callback));
}

void NetworkManager::ConnectNotification() {
  if (_server) _server->ConnectNotification();
}

std::string NetworkManager::GetUserId() {
  if (_simulation || !_server) return {};
  return _server->GetUserId();
}

void NetworkManager::OpenQuestionView() {
  if (!_simulation && _server) _server->OpenQuestionView();
}

bool NetworkManager::IsAvailable() {
  auto* device = WorldOptions().device;
  // With no device service to ask, the network counts as available.
  return device == nullptr || device->IsInternetReachable();
}

double NetworkManager::Realtime() const {
  return Engine::Time::RealtimeAsDouble();
}
double NetworkManager::RealTime() const {
  return Realtime();
}

// Adds the real time passed since the last fetch to the time fetched then. With 12:00:00.000 taken
// at realtime 100.0, a call at 160.5 gives 12:01:00.500. Fractions below a millisecond are cut
// off.
Data::DateTime NetworkManager::GetCurrentTime() const {
  const auto elapsed = std::chrono::duration<double>(Realtime() - _startTime);
  return _serverTime + std::chrono::duration_cast<std::chrono::milliseconds>(elapsed);
}

void NetworkManager::UpdateServerTime() {
  const float interval = _simulation ? SIMULATION_SERVER_TIME_INTERVAL : SERVER_TIME_INTERVAL;
  // A timer that was never started lets the first call fetch at once. It restarts when the request
  // goes out, not when the answer comes, so a failed fetch is tried again after a full interval.
  if (_serverTimeTimer.proceeding() && !_serverTimeTimer.IsExpired(interval)) return;
  FetchServerTime();
  _serverTimeTimer.Play();
}

void NetworkManager::FetchServerTime() {
  if (_simulation) {
    int64_t hours = 0;
    // A development run uses the device clock, moved by the stored AddHour: 24 puts the game one
    // day ahead. Without a device or an entry the shift is 0.
    if (auto* device = WorldOptions().device) hours = device->GetInt("AddHour").value_or(0);
    _serverTime = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()) +
                  std::chrono::hours(hours);
    _startTime = Realtime();
    return;
  }
  // Needs _server; Update gets here only after BackendReady has confirmed it.
  _server->GetServerTime([this](bool success, Data::DateTime time) {
    if (!success) {
      Engine::Log::Warning(LOG, "the server time could not be fetched; the game time keeps running");
      return;
    }
    // The two values form a pair that GetCurrentTime combines, so they change together; a failed
    // fetch leaves both as they were.
    _serverTime = time;
    _startTime = Realtime();
  });
}

Data::DateTime NetworkManager::GetDailyResetTime(Data::DateTime time) {
  // A time on the boundary is its own boundary; the game day itself turns there (IsNewGameDay).
  return Data::NextDailyReset(time - std::chrono::milliseconds(1));
}

void NetworkManager::UpdateReset() {
  if (_resetTimer.proceeding() && !_resetTimer.IsExpired(static_cast<float>(RESET_INTERVAL_TIME))) return;
  _resetTimer.Play();
  if (_resetPending) return;  // one reset at a time: the next check after it answered decides
  if (_data->user().IsResetDue(GetCurrentTime())) {
    // Set before the request, because a refused request can answer inside the call. Setting it
    // afterwards would overwrite the callback's false and block every later reset.
    _resetPending = true;
    RequestResetDay([this](bool success) {
      _resetPending = false;
      // A failed reset raises nothing; the day stays due and a later check asks again.
      if (success) OnResetDay.Raise();
    });
  }
}

void NetworkManager::UpdateTempNotice() {
  // Unscaled time keeps the polling going at the same pace when the game's time scale is slowed or
  // set to zero.
  _tempNoticeElapsedTime += Engine::Time::unscaledDeltaTime();
  if (_tempNoticeElapsedTime <= TEMP_NOTICE_UPDATE_INTERVAL_TIME) return;
  _tempNoticeElapsedTime = 0;
  RequestGetTempNotice([this](bool isUse, const std::string& notice) { OnTempNotice.Raise(isUse, notice); });
}

void NetworkManager::OnServerError(ServerErrorType type) {
  std::string text;
  // Quitting is the default for the listed errors, and a case that lets the game go on has to
  // clear it. TooManyRequestError gives system_006 with quits false; an unlisted type is still
  // reported, with empty text and quits false.
  bool quits = true;
  switch (type) {
    case ServerErrorType::OtherDeviceLoginDetectedError:
      text = Localization::Get("system_015");
      break;
    case ServerErrorType::MaintenanceError:
      text = Localization::Get("system_003");
      break;
    case ServerErrorType::TooManyRequestError:
      text = Localization::Get("system_006");
      quits = false;
      break;
    case ServerErrorType::DeviceBlockError:
      text = Localization::Get("system_016");
      break;
    default:
      quits = false;
      break;
  }
  NetworkReports::Current().accountError.Raise(AccountError{std::move(text), quits});
}

void NetworkManager::OnServerNotification(ServerNotificationType type) {
  OnNotice.Raise(type);
}

IDataManager& NetworkManager::data() noexcept {
  return *_data;
}

}  // namespace Ostrelvane::Network
