/*
 * Connects the game to the backend client: it starts the client, keeps one mirror object per
 * table, passes game requests to their handlers and turns client events into the game's error and
 * notice callbacks. The constructor lets the request modules register, Initialize then creates the
 * chart store and starts the client, and the error events are hooked once that start succeeds.
 * Send looks up the handler by request kind and answers by itself if there is none. The client is
 * held by reference and must outlive this object, whose destructor still unsubscribes from the
 * client's events.
 */
#include "network/server/BackendServer.h"

#include <fmt/format.h>

#include "base/EnumExtension.h"
#include "core/Localization.h"
#include "network/server/Attendance.h"
#include "network/server/BackendHelper.h"
#include "network/server/BattleReward.h"
#include "network/server/Challenge.h"
#include "network/server/Currency.h"
#include "network/server/GoldMine.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/Mail.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/SystemData.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "network/server/requests/AccountRequests.h"
#include "network/server/requests/EventRequests.h"
#include "network/server/requests/ItemRequests.h"
#include "network/server/requests/MailRequests.h"
#include "network/server/requests/PatrolRequests.h"
#include "network/server/requests/ShopRequests.h"
#include "network/server/requests/StageRequests.h"
#include "platform/backend/Client.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

// Stands ahead of GetServerStatus because a specialisation must be declared before the first use
// that would instantiate the template.
template <>
struct Ostrelvane::EnumNames<Ostrelvane::Network::ServerStatus> {
  using S = Ostrelvane::Network::ServerStatus;
  static constexpr EnumName<S> ENTRIES[] = {
      {S::Online, "Online"}, {S::Offline, "Offline"}, {S::Maintenance, "Maintenance"}};
};

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "backend";

Ostrelvane::Data::DateTime ToDateTime(Backend::TimePoint time) {
  return BackendHelper::FromBackendTime(time);
}

// The text of a key of an object, when the value is one; numbers are read through their text.
std::optional<std::string> TextOf(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // A "type" of 2 and one of "2" therefore both arrive as "2". Fractions, booleans and null give
  // nothing.
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return std::nullopt;
}

// The reference points into result, or to the static null when the request failed or has no row
// object. The result must therefore live as long as the row is used: keep it in a variable, or
// finish within the same expression.
const nlohmann::json& UserRow(const Backend::Result& result) {
  static const nlohmann::json none;
  if (!result.IsSuccess()) return none;
  auto it = result.Json().find("row");
  return it != result.Json().end() && it->is_object() ? *it : none;
}

}  // namespace

std::optional<BackendServerSettings> BackendServerSettings::Load() {
  auto asset = Engine::Assets::LoadJson(ASSET_KEY);
  if (!asset || !asset->is_object() || !asset->contains("_serverInfos") ||
      !(*asset)["_serverInfos"].is_array()) {
    Engine::Log::Error(LOG, "the server settings asset {} is missing or has no server list", ASSET_KEY);
    return std::nullopt;
  }
  BackendServerSettings settings;
  for (const auto& entry : (*asset)["_serverInfos"]) {
    // One bad entry costs that entry alone and the rest still load. A missing text field, in
    // contrast, becomes an empty string and the entry is kept.
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_number_integer()) {
      Engine::Log::Warning(LOG, "a server settings entry without a type is skipped");
      continue;
    }
    BackendServerInfo info;
    info.type = static_cast<ServerType>(entry["type"].get<int32_t>());
    info.serverName = TextOf(entry, "serverName").value_or("");
    info.clientAppId = TextOf(entry, "clientAppId").value_or("");
    info.signatureKey = TextOf(entry, "signatureKey").value_or("");
    settings._serverInfos.push_back(std::move(info));
  }
  return settings;
}

// The first entry of the type wins if there are several. The result is a copy, so it stays valid
// after the settings are gone, as in Initialize, where they are local to the if.
std::optional<BackendServerInfo> BackendServerSettings::GetServerInfo(ServerType type) const {
  for (const auto& info : _serverInfos)
    if (info.type == type) return info;
  return std::nullopt;
}

// The request modules are called here, before Initialize, so that requests can be routed from the
// start. If two modules route the same kind, the later call wins, which makes the order of these
// lines matter. The run seed is taken once and feeds Random for the life of the object.
BackendServer::BackendServer(Backend::Client& client) : _client(client), _runSeed(Engine::Random::Seed()) {
  RouteStageRequests(*this);
  RoutePatrolRequests(*this);
  RegisterEventRequests(*this);
  RegisterMailRequests(*this);
  RouteItemRequests(*this);
  RegisterAccountRequests(*this);
  RouteShopRequests(*this);
}

// The subscribed callbacks hold this, so they have to leave the client's events before the object
// goes away.
BackendServer::~BackendServer() {
  for (auto& unhook : _unhook) unhook();
}

void BackendServer::Initialize() {
  // A second run would replace _chart while Shop mirrors may still have the pointer that
  // CreateData gave them, and would hook the error events again.
  if (_initialized) return;
  _chart = std::make_unique<BackendChart>();
  if (auto settings = BackendServerSettings::Load())
    _serverInfo = settings->GetServerInfo(ServerType::Server1);
  Backend::Settings settings;
  // Without an entry for Server1 the client is still started, with a default Settings object, and
  // the warning is the trace of it.
  if (_serverInfo) {
    settings.appId = _serverInfo->clientAppId;
    settings.signatureKey = _serverInfo->signatureKey;
    settings.timeout = std::chrono::seconds(TIMEOUT_SECOND);
    settings.asyncPolling = true;
    settings.loadLocationProperties = false;
  } else {
    Engine::Log::Warning(LOG, "no settings for Server1; the backend client starts with its defaults");
  }
  // The callback holds this, so the object must still exist when the client answers. The error
  // events are hooked on success and stay unhooked if the start fails.
  _client.Initialize(settings, [this](const Backend::Result& result) {
    if (result.IsSuccess()) {
      SetErrorHandler();
    } else {
      Engine::Log::Error(LOG, "the backend client did not start: {} {}", result.StatusCode(),
                         result.Message());
    }
  });
  // Says that a start was requested, not that it worked; IsInitialized asks the client for that.
  _initialized = true;
}

bool BackendServer::IsInitialized() const {
  return _client.IsInitialized();
}

// The mirrors and the error subscriptions stay until the destructor runs.
void BackendServer::OnDestroy() {
  DisconnectNotification();
}

std::unique_ptr<Data> BackendServer::CreateData(const std::string& tableName) const {
  using Make = std::unique_ptr<Data> (*)(const BackendServer&);
  // The map is static and shared by all servers, so its lambdas capture nothing and get the server
  // as an argument. A new table needs an entry here, or its name ends in the warning below and a
  // null result.
  static const std::unordered_map<std::string, Make> MIRRORS = {
      {UserTableName, [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<User>(); }},
      {SystemTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<SystemData>(); }},
      {TutorialTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Tutorial>(); }},
      {CurrencyTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Currency>(); }},
      {WeaponTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Weapon>(); }},
      {ArmorTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Armor>(); }},
      {AmuletTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Amulet>(); }},
      {BeltTableName, [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Belt>(); }},
      {GloveTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Glove>(); }},
      {BootsTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Boots>(); }},
      {ShopTableName,
       [](const BackendServer& s) -> std::unique_ptr<Data> {
         // The mirror gets a plain pointer to the chart store that this server owns. Before
         // Initialize that pointer is null, so the Shop table has to be added after it.
         return std::make_unique<Shop>(s._chart.get());
       }},
      {AttendanceTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Attendance>(); }},
      {SevenDayMissionTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<SevenDayMission>(); }},
      {GrowthFundTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<GrowthFund>(); }},
      {MailTableName, [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Mail>(); }},
      {StageTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Stage>(); }},
      {ChallengeTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<Challenge>(); }},
      {GoldMineTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<GoldMine>(); }},
      {BattleRewardTableName,
       [](const BackendServer&) -> std::unique_ptr<Data> { return std::make_unique<BattleReward>(); }},
  };
  auto it = MIRRORS.find(tableName);
  if (it != MIRRORS.end()) return it->second(*this);
  Engine::Log::Warning(LOG, "no mirror class for table {}", tableName);
  return nullptr;
}

void BackendServer::AddData(const std::string& tableName) {
  // A mirror that exists is kept with its contents, so repeated calls are harmless to it. An
  // unknown table gets an entry that holds null, which means that a key in _datas does not prove
  // there is a mirror.
  if (_datas.contains(tableName)) return;
  _datas.emplace(tableName, CreateData(tableName));
}

// The item kind picks the table, and the caller works with the shared Item base. A kind outside
// the six listed gives null.
Item* BackendServer::GetItemData(ItemType type) const {
  switch (type) {
    case ItemType::Weapon:
      return GetData<Item>(WeaponTableName);
    case ItemType::Armor:
      return GetData<Item>(ArmorTableName);
    case ItemType::Amulet:
      return GetData<Item>(AmuletTableName);
    case ItemType::Belt:
      return GetData<Item>(BeltTableName);
    case ItemType::Glove:
      return GetData<Item>(GloveTableName);
    case ItemType::Boots:
      return GetData<Item>(BootsTableName);
    default:
      return nullptr;
  }
}

Ostrelvane::Data::DateTime BackendServer::GameTime() const {
  // Until a game clock is set, the time of the device stands in for it, cut to milliseconds.
  if (_gameClock != nullptr) return _gameClock->GameTime();
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

void BackendServer::Route(ServiceType type, Handler handler) {
  // Assignment replaces an earlier handler of the same kind, and Send uses the new one from its
  // next call on.
  _handlers[static_cast<int32_t>(type)] = std::move(handler);
}

void BackendServer::Send(const RequestHeader& request, const ResponseCallback& responseCallback) {
  auto it = _handlers.find(static_cast<int32_t>(request.type));
  if (it != _handlers.end()) {
    // The handler may replace the table while it runs.
    Handler handler = it->second;
    handler(*this, request, responseCallback);
    return;
  }
  Engine::Log::Warning(LOG, "request kind {} has no handler; answered {}", static_cast<int32_t>(request.type),
                       UNROUTED_ERROR_CODE);
  // The caller gets an answer even without a handler, and gets it before Send returns, so code
  // after the call must not assume that the callback is still to come.
  auto response = std::make_shared<ResponseHeader>();
  response->success = false;
  response->errorCode = UNROUTED_ERROR_CODE;
  response->message = ErrorText(request.type, UNROUTED_ERROR_CODE);
  if (responseCallback) responseCallback(std::move(response));
}

std::string BackendServer::ErrorText(ServiceType type, int32_t code) {
  return ErrorText(type, std::to_string(code));
}

std::string BackendServer::ErrorText(ServiceType type, const std::string& code) {
  std::string text = Localization::Get("system_001");
  // Kind and code are joined without a separator: kind 12 with code "500" gives "12500", and with
  // code "-1" it gives "12-1".
  const std::string value = fmt::format("{}{}", static_cast<int32_t>(type), code);
  // Replaces the 3 characters of the first "{0}", so "Error {0}" becomes "Error 12500". A text
  // without the placeholder is returned as it is, without the code.
  if (auto at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, value);
  return text;
}

void BackendServer::GetServerTime(std::function<void(bool, Ostrelvane::Data::DateTime)> callback) {
  _client.GetServerTime([callback = std::move(callback)](const Backend::Result& result) {
    if (!callback) return;
    // A failed request and an unreadable time both give false with NEVER, so the flag has to be
    // tested before the time is used.
    if (!result.IsSuccess()) return callback(false, Ostrelvane::Data::NEVER);
    auto text = TextOf(result.Json(), "utcTime");
    auto time = text ? Backend::ParseTime(*text) : std::nullopt;
    if (!time) {
      Engine::Log::Error(LOG, "the server time answer has no readable utcTime");
      return callback(false, Ostrelvane::Data::NEVER);
    }
    callback(true, ToDateTime(*time));
  });
}

void BackendServer::GetServerStatus(std::function<void(bool, ServerStatus)> callback) {
  _client.GetServerStatus([callback = std::move(callback)](const Backend::Result& result) {
    if (!callback) return;
    if (!result.IsSuccess()) return callback(false, ServerStatus::Online);
    auto text = TextOf(result.Json(), "serverStatus");
    // An answer without a status counts as Online with success, while an unknown status text below
    // gives false. Online is also the filler value of the failures, so the flag must be read
    // first.
    if (!text) return callback(true, ServerStatus::Online);
    auto status = EnumExtension::ParseToEnum<ServerStatus>(*text);
    if (!status) {
      Engine::Log::Error(LOG, "unknown server status \"{}\"", *text);
      return callback(false, ServerStatus::Online);
    }
    callback(true, *status);
  });
}

void BackendServer::GetVersion(std::string& version, int32_t& forceUpdate) {
  // Both outputs are reset before the request, so a failure leaves an empty version and 0 and
  // never the values of an earlier call.
  version.clear();
  forceUpdate = 0;
  const Backend::Result result = _client.GetLatestVersion();
  if (!result.IsSuccess()) return;
  version = TextOf(result.Json(), "version").value_or("");
  if (auto type = TextOf(result.Json(), "type")) {
    try {
      size_t used = 0;
      const int32_t value = std::stoi(*type, &used);
      // stoi stops at the first character that is not a digit: "2x" gives 2 with used = 1, but the
      // size is 2, so the text is refused and forceUpdate stays 0.
      if (used == type->size())
        forceUpdate = value;
      else
        Engine::Log::Error(LOG, "the latest version's type \"{}\" is not a number", *type);
    } catch (const std::exception&) {
      // Reached for text without a leading number, such as "abc", and for a number outside the int
      // range, such as "3000000000".
      Engine::Log::Error(LOG, "the latest version's type \"{}\" is not a number", *type);
    }
  }
}

std::string BackendServer::GetNickName() {
  std::string nickname = _client.NickName();
  // The name the client already knows saves the request below.
  if (!nickname.empty()) return nickname;
  const Backend::Result result = _client.GetUserInfo();
  const auto& row = UserRow(result);
  // null means that the request failed or had no row object, and then the client is asked once
  // more. A row without a nickname gives an empty string instead.
  if (row.is_null()) return _client.NickName();
  return TextOf(row, "nickname").value_or("");
}

// Reseeds when the logged-in account has changed since the last call, otherwise continues the same
// sequence. The check runs inside this call, so a caller that keeps the reference would miss a
// change of account.
Engine::Random::Generator& BackendServer::Random() {
  std::string account = _client.OwnerInDate();
  if (account != _randomAccount) {
    // The counter goes into the seed, so accounts A, B and A again use the counts 1, 2 and 3, and
    // the second turn of A does not repeat the first.
    uint64_t seed = _runSeed ^ (++_seedings * 0x9e3779b97f4a7c15ULL);
    // unsigned char keeps bytes above 127 from being sign-extended, which would flip the upper
    // bits of the seed. The product wraps at 64 bits, which is well defined for unsigned numbers.
    for (unsigned char c : account) seed = (seed ^ c) * 0x100000001b3ULL;  // FNV-1a over the account
    _random.Seed(seed);
    _randomAccount = std::move(account);
  }
  return _random;
}

std::string BackendServer::GetUserId() {
  // The temporary result lives until the end of the statement, and TextOf copies the text out
  // before that. Storing the row by reference in a first line would leave it dangling.
  return TextOf(UserRow(_client.GetUserInfo()), "gamerId").value_or("");
}

Ostrelvane::Data::DateTime BackendServer::GetFirstLoginTime() {
  const Backend::Result result = _client.GetUserInfo();
  // The time comes from the inDate of the result and not from a field of the row. A failed request
  // and an unreadable text both end in NEVER, so callers have to expect that value.
  auto time = result.IsSuccess() ? Backend::ParseTime(result.InDate()) : std::nullopt;
  if (!time) {
    Engine::Log::Error(LOG, "the account's creation time could not be read; the empty date-time is used");
    return Ostrelvane::Data::NEVER;
  }
  return ToDateTime(*time);
}

void BackendServer::OpenQuestionView() {
  // The view to open with them is not settled; the answers are fetched and dropped.
  _client.GetQuestionAuthorize([](const Backend::Result&) {});
  (void)UserRow(_client.GetUserInfo());
}

void BackendServer::SetErrorHandler() {
  auto& errors = _client.Errors();
  auto hook = [this](Engine::Event<>& event, ServerErrorType type) {
    // The callback goes through ReportError, which looks up _errorCallback when the event fires,
    // so the game may set or replace its callback after this.
    auto token = event.Subscribe([this, type] { ReportError(type); });
    // Keeps a reference to the client's event together with the token; the destructor runs these
    // entries, so the event must still exist then.
    _unhook.push_back([&event, token] { event.Unsubscribe(token); });
  };
  hook(errors.maintenance, ServerErrorType::MaintenanceError);
  hook(errors.tooManyRequests, ServerErrorType::TooManyRequestError);
  // Shares its error type with tooManyRequests, so the game cannot tell the two causes apart.
  hook(errors.clientThrottled, ServerErrorType::TooManyRequestError);
  hook(errors.otherDeviceLogin, ServerErrorType::OtherDeviceLoginDetectedError);
  hook(errors.deviceBlocked, ServerErrorType::DeviceBlockError);
}

void BackendServer::ReportError(ServerErrorType type) const {
  if (_errorCallback) _errorCallback(type);
}

// Without a callback the notice is dropped; it is not kept for one that is set later.
void BackendServer::ReportNotice(ServerNotificationType type) const {
  if (_noticeCallback) _noticeCallback(type);
}

void BackendServer::ConnectNotification() {
  Backend::NotificationHandlers handlers;
  handlers.onAuthorize = [](bool, const std::string&) {};
  // The four handlers below pass on the kind of the message and drop its contents, so the receiver
  // has to fetch what is new by itself. They hold this, so the object must outlive their use by
  // the client.
  handlers.onNewPost = [this](int32_t, const std::string&, const std::string&, const std::string&) {
    ReportNotice(ServerNotificationType::Post);
  };
  handlers.onNewNotice = [this](const std::string&, const std::string&) {
    ReportNotice(ServerNotificationType::Notice);
  };
  handlers.onNewEvent = [this](const std::string&, const std::string&) {
    ReportNotice(ServerNotificationType::Event);
  };
  handlers.onServerStatusChanged = [this](const std::string&) {
    ReportNotice(ServerNotificationType::ServerStatus);
  };
  // Reconnecting is left to the client within these limits; no code here tries again on its own.
  Backend::ReconnectSettings reconnect;
  reconnect.autoReconnect = true;
  reconnect.delay = std::chrono::milliseconds(1000);
  reconnect.maxDelay = std::chrono::milliseconds(5000);
  reconnect.attempts = 1000;
  _client.ConnectNotification(reconnect, std::move(handlers));
}

void BackendServer::DisconnectNotification() {
  _client.SetNotificationDisconnectHandler([] {});
}

}  // namespace Ostrelvane::Network::BackendServer
