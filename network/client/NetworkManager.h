#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/ResourceManager.h"
#include "core/base/Singleton.h"
#include "data/GameTime.h"
#include "network/client/NetworkService.h"
#include "network/server/BackendServer.h"
#include "platform/engine/Event.h"

namespace Backend {
class EmbeddedClient;
}
namespace Services {
class DeviceServices;
class LocalGamesService;
}  // namespace Services
namespace Ostrelvane::Data {
class DataManager;
}

namespace Ostrelvane::Network {

// Where the network manager finds what it needs from the app; set before Initialize.
struct NetworkOptions {
  std::filesystem::path dataDir;                          // the backend's database and session files
  std::filesystem::path seedDir;                          // the backend's seed data (assets/backend)
  std::optional<std::string> tokenKey;                    // else "tokenKey" of config/backend
  Services::DeviceServices* device = nullptr;             // reachability and "AddHour"
  Services::LocalGamesService* gamesService = nullptr;    // redeems server access codes
  std::function<void(Backend::EmbeddedClient&)> prepare;  // tests: faults and seeds before the start
  std::function<std::chrono::sys_time<std::chrono::microseconds>()>
      serverClock;  // tests; else the system clock
};

// The one road from the game to its player data: owns the data objects and the backend, sends
// queued requests strictly one at a time, keeps the game time and the daily boundary, polls the
// temporary notice and shows the account-wide errors. Main thread only.
class NetworkManager final : public Core::PersistentSingleton<NetworkManager>,
                             public IDataManager,
                             public Data::IGameClock {
 public:
  static constexpr int32_t RESET_INTERVAL_TIME = 60;
  static constexpr float TEMP_NOTICE_UPDATE_INTERVAL_TIME = 10.0f;
  static constexpr float SERVER_TIME_INTERVAL = 300.0f;
  static constexpr float SIMULATION_SERVER_TIME_INTERVAL = 2.0f;
  static constexpr const char* CONFIG_KEY = "config/backend";
  static constexpr const char* TITLE_SCENE = "Title";

  NetworkManager();
  ~NetworkManager() override;

  static void SetOptions(NetworkOptions options);

  // Once: builds the data objects, starts the gateway and the backend client.
  void Initialize(bool simulation);
  [[nodiscard]] bool initialized() const noexcept { return _initialized; }
  [[nodiscard]] bool simulation() const noexcept { return _simulation; }
  [[nodiscard]] BackendServer::BackendServer* server() noexcept { return _server.get(); }
  [[nodiscard]] Backend::EmbeddedClient* backend() noexcept { return _client.get(); }

  void SendQueue(std::shared_ptr<INetworkService> service);
  void Send(const RequestHeader& request, ResponseCallback callback);
  [[nodiscard]] size_t QueuedCount() const noexcept { return _sendQueue.size(); }
  [[nodiscard]] size_t WaitingCount() const noexcept { return _waitQueue.size(); }

  [[nodiscard]] std::string GetNickName();
  [[nodiscard]] Data::DateTime GetFirstLoginTime();
  void GetVersion(std::string& version, int32_t& forceUpdate);
  void GetServerStatus(std::function<void(bool, ServerStatus)> callback);
  void ConnectNotification();
  [[nodiscard]] std::string GetUserId();
  void OpenQuestionView();
  [[nodiscard]] static bool IsAvailable();

  [[nodiscard]] Data::DateTime GetCurrentTime() const;
  void UpdateServerTime();
  void UpdateReset();
  [[nodiscard]] static Data::DateTime GetDailyResetTime(Data::DateTime time);
  [[nodiscard]] Data::DateTime GetDailyResetTime() const { return GetDailyResetTime(GetCurrentTime()); }
  void ResetTempNotice() noexcept { _tempNoticeElapsedTime = TEMP_NOTICE_UPDATE_INTERVAL_TIME; }

  Engine::Event<> OnResetDay;
  Engine::Event<ServerNotificationType> OnNotice;
  Engine::Event<bool, const std::string&> OnTempNotice;

  // IGameClock.
  [[nodiscard]] Data::DateTime GameTime() const override { return GetCurrentTime(); }
  [[nodiscard]] double RealTime() const override;

  // IDataManager.
  Data::Ability& ability() override;
  Data::Character& character() override;
  Data::Enemy& enemy() override;
  Data::BattleReward& battleReward() override;
  Data::Stage& stage() override;
  Data::GameMode& gameMode() override;
  Data::Shop& shop() override;
  Data::SevenDayMission& sevenDayMission() override;
  Data::LevelUpInfo& levelUpInfo() override;
  Data::Debuff& debuff() override;
  Data::Skill& skill() override;
  Data::User& user() override;
  Data::Currency& currency() override;
  Data::Item& item() override;
  Data::Dna& dna() override;
  Data::Wave& wave() override;
  Data::DropItem& dropItem() override;
  Data::Vehicle& vehicle() override;
  Data::Option& option() override;
  Data::Profile& profile() override;
  Data::ContentUnlock& contentUnlock() override;
  Data::Sound& sound() override;
  Data::Tutorial& tutorial() override;
  Data::Revival& revival() override;
  Data::Mail& mail() override;
  Data::Notice& notice() override;
  Data::Attendance& attendance() override;
  Data::GrowthFund& growthFund() override;
  Data::SaveData& saveData() override;

  // Static request functions of the manager's own polls.
  static void RequestResetDay(std::function<void(bool)> callback);
  static void RequestGetTempNotice(std::function<void(bool, std::string)> callback);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnServerError(ServerErrorType type);
  void OnServerNotification(ServerNotificationType type);
  void FetchServerTime();
  void UpdateTempNotice();
  [[nodiscard]] double Realtime() const;
  [[nodiscard]] bool BackendReady() const;

  std::unique_ptr<Data::DataManager> _data;
  std::unique_ptr<Backend::EmbeddedClient> _client;
  std::unique_ptr<BackendServer::BackendServer> _server;
  bool _simulation = false;
  std::deque<std::shared_ptr<INetworkService>> _waitQueue;
  std::deque<std::shared_ptr<INetworkService>> _sendQueue;
  Data::DateTime _serverTime = Data::NEVER;
  double _startTime = 0;
  Core::Timer _serverTimeTimer;
  float _tempNoticeElapsedTime = 0;
  Core::Timer _resetTimer;
  bool _resetPending = false;  // a daily reset is queued or waiting
  bool _initialized = false;
};

}  // namespace Ostrelvane::Network
