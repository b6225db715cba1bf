#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/GameTime.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendChart.h"
#include "network/server/Data.h"
#include "network/server/Item.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#include "tables/ItemEnums.h"

namespace Backend {
class Client;
}
namespace Services {
class ErrorReporter;
class Store;
}  // namespace Services

namespace Ostrelvane::Network {

enum class ServerErrorType : int32_t {
  OtherDeviceLoginDetectedError = 0,
  MaintenanceError = 1,
  TooManyRequestError = 2,
  DeviceBlockError = 3,
};
enum class ServerNotificationType : int32_t { Post = 0, Notice = 1, Event = 2, ServerStatus = 3 };
enum class ServerStatus : int32_t { Online = 0, Offline = 1, Maintenance = 2 };

}  // namespace Ostrelvane::Network

namespace Ostrelvane::Network::BackendServer {

enum class ServerType : int32_t { None = 0, Server1 = 1, Development = 2 };

struct BackendServerInfo {
  ServerType type = ServerType::None;
  std::string serverName;
  std::string clientAppId;
  std::string signatureKey;
};

// The authored settings asset "BackendServerSettings": one entry per server.
class BackendServerSettings {
 public:
  static constexpr const char* ASSET_KEY = "config/BackendServerSettings";
  // None (logged) when the asset is missing or not a settings list; malformed entries are skipped.
  [[nodiscard]] static std::optional<BackendServerSettings> Load();
  [[nodiscard]] std::optional<BackendServerInfo> GetServerInfo(ServerType type) const;

  std::vector<BackendServerInfo> _serverInfos;
};

// The one part of the game that talks to the backend client: starts it, dispatches each request
// record by kind to its handler, answers the direct queries of the title and the network manager,
// and forwards the account-wide errors and realtime notifications. Main thread only.
class BackendServer {
 public:
  static constexpr const char* SERVER_SETTINGS_PATH_NAME = "BackendServerSettings";
  static constexpr int32_t MAIL_LIMIT_COUNT = 100;
  static constexpr int32_t TIMEOUT_SECOND = 30;
  // The code of a request that no handler answers.
  static constexpr int32_t UNROUTED_ERROR_CODE = 9999;
  static constexpr const char* UserTableName = "User";
  static constexpr const char* CurrencyTableName = "Currency";
  static constexpr const char* WeaponTableName = "Weapon";
  static constexpr const char* ArmorTableName = "Armor";
  static constexpr const char* AmuletTableName = "Amulet";
  static constexpr const char* BeltTableName = "Belt";
  static constexpr const char* GloveTableName = "Glove";
  static constexpr const char* BootsTableName = "Boots";
  static constexpr const char* ShopTableName = "Shop";
  static constexpr const char* StageTableName = "Stage";
  static constexpr const char* ChallengeTableName = "Challenge";
  static constexpr const char* GoldMineTableName = "GoldMine";
  static constexpr const char* TutorialTableName = "Tutorial";
  static constexpr const char* MailTableName = "Mail";
  static constexpr const char* AttendanceTableName = "Attendance";
  static constexpr const char* SevenDayMissionTableName = "SevenDayMission";
  static constexpr const char* GrowthFundTableName = "GrowthFund";
  static constexpr const char* BattleRewardTableName = "BattleRewrad";
  static constexpr const char* SystemTableName = "System";
  static constexpr const char* GEM_COLUMN = "Gem";

  // A handler answers the request exactly once through the callback.
  using Handler = std::function<void(BackendServer&, const RequestHeader&, ResponseCallback)>;

  explicit BackendServer(Backend::Client& client);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;  // holds hooks on the client
  BackendServer& operator=(const BackendServer&) = delete;

  // Once: starts the backend client with the settings of Server1 (its own defaults without them).
  void Initialize();
  [[nodiscard]] bool IsInitialized() const;
  void OnUpdate() {}
  void OnDestroy();

  // Answers every request exactly once: kinds without a handler at once with code 9999.
  void Send(const RequestHeader& request, const ResponseCallback& responseCallback);
  // Installs the handler of a kind (replacing any).
  void Route(ServiceType type, Handler handler);
  [[nodiscard]] bool HasHandler(ServiceType type) const {
    return _handlers.contains(static_cast<int32_t>(type));
  }
  // The installed handler of a kind, or an empty one (tests wrap it).
  [[nodiscard]] Handler HandlerOf(ServiceType type) const {
    auto it = _handlers.find(static_cast<int32_t>(type));
    return it != _handlers.end() ? it->second : Handler();
  }

  void GetServerTime(std::function<void(bool, Ostrelvane::Data::DateTime)> callback);
  void GetServerStatus(std::function<void(bool, ServerStatus)> callback);
  void GetVersion(std::string& version, int32_t& forceUpdate);
  [[nodiscard]] std::string GetNickName();
  [[nodiscard]] std::string GetUserId();
  [[nodiscard]] Ostrelvane::Data::DateTime GetFirstLoginTime();
  void OpenQuestionView();

  void SetErrorHandler(std::function<void(ServerErrorType)> callback) {
    _errorCallback = std::move(callback);
  }
  void SetNotificationHandler(std::function<void(ServerNotificationType)> callback) {
    _noticeCallback = std::move(callback);
  }
  void ConnectNotification();
  void DisconnectNotification();

  // Mirrors by table name. A name that no mirror class knows is stored as absent.
  void AddData(const std::string& tableName);
  [[nodiscard]] std::unique_ptr<Data> CreateData(const std::string& tableName) const;
  template <typename T>
  [[nodiscard]] T* GetData(const std::string& tableName) const {
    auto it = _datas.find(tableName);
    return it == _datas.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  [[nodiscard]] Item* GetItemData(ItemType type) const;
  // Stores a mirror under a name (tests, and the requests that add their own).
  void SetData(const std::string& tableName, std::unique_ptr<Data> data) {
    _datas[tableName] = std::move(data);
  }

  // The generator every draw of the handlers comes from (through a Random::Drawing where they
  // draw through shared code): kept apart from the world's, so that what the lobby asks never moves
  // a battle's draws. Seeded from the signed-in account and the seed the world had when the server
  // was made, anew when another account signs in; the count of seedings goes in too, so an account
  // that signs in again does not draw its first ids and boxes over again.
  [[nodiscard]] Engine::Random::Generator& Random();

  [[nodiscard]] BackendChart* chart() noexcept { return _chart.get(); }
  void setChart(std::unique_ptr<BackendChart> chart) { _chart = std::move(chart); }

  // Where rare faults are reported (the item id draws); none until the owner sets one.
  void SetErrorReporter(Services::ErrorReporter* reporter) noexcept { _errorReporter = reporter; }
  [[nodiscard]] Services::ErrorReporter* GetErrorReporter() const noexcept { return _errorReporter; }

  // The game time that request handlers stamp their writes with (the network manager's); a
  // gateway without one reads the system clock (UTC).
  void SetGameClock(const Ostrelvane::Data::IGameClock* clock) noexcept { _gameClock = clock; }
  [[nodiscard]] Ostrelvane::Data::DateTime GameTime() const;
  // This device's identifier and the app's version, as the system-info requests record them.
  void SetDeviceInfo(std::string deviceId, std::string appVersion) {
    _deviceId = std::move(deviceId);
    _appVersion = std::move(appVersion);
  }
  [[nodiscard]] const std::string& deviceId() const noexcept { return _deviceId; }
  [[nodiscard]] const std::string& appVersion() const noexcept { return _appVersion; }
  // The store whose receipts the paid purchases check; none refuses every paid purchase.
  void SetStore(Services::Store* store) noexcept { _store = store; }
  [[nodiscard]] Services::Store* GetStore() const noexcept { return _store; }

  [[nodiscard]] Backend::Client& client() noexcept { return _client; }
  // The development mode: only in it does the debug grant write.
  void SetDevelopment(bool value) noexcept { _development = value; }
  [[nodiscard]] bool development() const noexcept { return _development; }
  [[nodiscard]] const std::optional<BackendServerInfo>& serverInfo() const noexcept { return _serverInfo; }

  // "system_001" filled with the kind's number followed by the code.
  [[nodiscard]] static std::string ErrorText(ServiceType type, int32_t code);
  [[nodiscard]] static std::string ErrorText(ServiceType type, const std::string& code);

 private:
  void SetErrorHandler();
  void ReportError(ServerErrorType type) const;
  void ReportNotice(ServerNotificationType type) const;

  Backend::Client& _client;
  uint64_t _runSeed;
  uint64_t _seedings = 0;
  std::optional<std::string> _randomAccount;  // the account _random was seeded for
  Engine::Random::Generator _random;
  Services::ErrorReporter* _errorReporter = nullptr;
  const Ostrelvane::Data::IGameClock* _gameClock = nullptr;
  Services::Store* _store = nullptr;
  bool _initialized = false;
  bool _development = false;
  std::unique_ptr<BackendChart> _chart;
  std::optional<BackendServerInfo> _serverInfo;
  std::function<void(ServerErrorType)> _errorCallback;
  std::function<void(ServerNotificationType)> _noticeCallback;
  std::unordered_map<int32_t, Handler> _handlers;
  std::unordered_map<std::string, std::unique_ptr<Data>> _datas;
  std::vector<std::function<void()>> _unhook;
  std::string _deviceId;
  std::string _appVersion = "1.0.0";
};

}  // namespace Ostrelvane::Network::BackendServer
