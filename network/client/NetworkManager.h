#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ResourceManager.h"
#include "base/Singleton.h"
#include "data/GameTime.h"
#include "network/client/Services.h"
#include "network/server/BackendServer.h"
#include "platform/engine/Event.h"

namespace Backend {
class EmbeddedClient;
}
namespace Services {
class DeviceServices;
class FileErrorReporter;
class LocalGamesService;
class LocalStore;
}  // namespace Services
namespace Ostrelvane::Data {
class DataManager;
}

namespace Ostrelvane::Network {

class Authorization;

// Where the network manager finds what it needs from the app; set before Initialize.
struct NetworkOptions {
  std::filesystem::path dataDir;                          // the backend's database and session files
  std::filesystem::path seedDir;                          // the backend's seed data (assets/backend)
  std::optional<std::string> tokenKey;                    // else "tokenKey" of config/backend
  std::optional<std::string> receiptKey;                  // else "receiptKey" of config/backend
  Services::DeviceServices* device = nullptr;             // reachability and "AddHour"
  std::string applicationVersion = "1.0.0";               // recorded in the "System" row
  Services::LocalGamesService* gamesService = nullptr;    // redeems server access codes
  std::function<void(Backend::EmbeddedClient&)> prepare;  // tests: faults and seeds before the start
  std::function<std::chrono::sys_time<std::chrono::microseconds>()>
      serverClock;  // tests; else the system clock
};

// The one road from the game to its player data: owns the data objects and the backend, sends
// queued requests strictly one at a time, keeps the game time and the daily boundary, polls the
// temporary notice and shows the account-wide errors. Main thread only.
class NetworkManager final : public Core::PersistentSingleton<NetworkManager>, public Data::IGameClock {
 public:
  static constexpr int32_t RESET_INTERVAL_TIME = 60;
  static constexpr float TEMP_NOTICE_UPDATE_INTERVAL_TIME = 10.0f;
  static constexpr float SERVER_TIME_INTERVAL = 300.0f;
  static constexpr float SIMULATION_SERVER_TIME_INTERVAL = 2.0f;
  static constexpr const char* CONFIG_KEY = "config/backend";
  static constexpr const char* TITLE_SCENE = "Title";

  NetworkManager();
  ~NetworkManager() override;

  // The current world's options (with no world, those every world made later starts with).
  static void SetOptions(NetworkOptions options);
  [[nodiscard]] static const NetworkOptions& Options();

  // Once: builds the data objects, starts the gateway and the backend client.
  void Initialize(bool simulation);
  [[nodiscard]] bool initialized() const noexcept { return _initialized; }
  [[nodiscard]] bool simulation() const noexcept { return _simulation; }
  [[nodiscard]] BackendServer::BackendServer* server() noexcept { return _server.get(); }
  [[nodiscard]] Backend::EmbeddedClient* backend() noexcept { return _client.get(); }
  // The store stand-in in the data folder: paid offers are bought through it and the gateway
  // checks their receipts with it. None before Initialize.
  [[nodiscard]] Services::LocalStore* store() noexcept { return _store.get(); }

  void SendQueue(std::shared_ptr<INetworkService> service);
  void Send(const RequestHeader& request, const ResponseCallback& callback);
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
  // The login state of the title's sign-in (none until the title makes one); updated each frame.
  std::unique_ptr<Authorization> authorization;
  Engine::Event<ServerNotificationType> OnNotice;
  Engine::Event<bool, const std::string&> OnTempNotice;

  // IGameClock.
  [[nodiscard]] Data::DateTime GameTime() const override { return GetCurrentTime(); }
  [[nodiscard]] double RealTime() const override;

  // The player's data objects, built by Initialize; the same owner for the manager's whole life.
  [[nodiscard]] IDataManager& data() noexcept;

  // The request functions, one per kind (NetworkManagerRequests.cpp): each queues its kind's
  // service and nothing else. The callback runs once, after the data objects were updated; it may
  // be empty. Its type is what the kind's trait says the caller hears.
  template <ServiceType KIND>
  using Heard = Protocol::Heard<KIND>;
  static void RequestLoginWithToken(Heard<ServiceType::LoginWithToken> callback);
  static void RequestCustomLogin(std::string id, std::string password,
                                 Heard<ServiceType::CustomLogin> callback);
  static void RequestCustomSignUp(std::string id, std::string password,
                                  Heard<ServiceType::CustomSignUp> callback);
  static void RequestAuthorizeFederation(LoginType type, std::string token,
                                         Heard<ServiceType::AuthorizeFederation> callback);
  static void RequestGuestLogin(Heard<ServiceType::GuestLogin> callback);
  static void RequestChangeCustomToFederation(LoginType type, std::string token,
                                              Heard<ServiceType::ChangeCustomToFederation> callback);
  static void RequestLogout(Heard<ServiceType::Logout> callback);
  static void RequestWithdrawAccount(Heard<ServiceType::WithdrawAccount> callback);
  static void RequestEnterGame(std::function<void(int32_t)> progressCallback,
                               Heard<ServiceType::EnterGame> callback);
  // A paid offer carries the store's receipt for it.
  static void RequestPurchaseShopItem(ShopCategoryType category, int32_t idx,
                                      Heard<ServiceType::PurchaseShopItem> callback,
                                      std::string receipt = {});
  static void RequestPurchaseShopSupplyItem(int32_t idx, Heard<ServiceType::PurchaseShopSupplyItem> callback);
  static void RequestPurchaseShopPassItem(int32_t idx, Heard<ServiceType::purchaseShopPassItem> callback,
                                          std::string receipt = {});
  static void RequestReceiveCumulativeReward(ShopCategoryType categoryType, int32_t idx,
                                             Heard<ServiceType::ReceiveCumulativeReward> callback);
  static void RequestReceivePeriodicCumulativeReward(
      int32_t day, Heard<ServiceType::ReceivePeriodicCumulativeReward> callback);
  // The unlock time is the game time of this call, not of the sending.
  static void RequestUnlockShopItem(ShopCategoryType category, int32_t idx,
                                    Heard<ServiceType::UnlockShopItem> callback);
  static void RequestRechargeEnergy(Data::EnergyRechargeType rechargeType,
                                    Heard<ServiceType::RechargeEnergy> callback);
  static void RequestEquipItem(ItemType itemType, std::string identifier,
                               Heard<ServiceType::EquipItem> callback);
  static void RequestUnequipItem(ItemType itemType, std::string identifier,
                                 Heard<ServiceType::UnequipItem> callback);
  static void RequestLevelUpItem(ItemType itemType, std::string identifier,
                                 Heard<ServiceType::LevelUpItem> callback);
  static void RequestLevelUpItemAll(ItemType itemType, std::string identifier,
                                    Heard<ServiceType::LevelUpItemAll> callback);
  static void RequestLevelDownItem(ItemType itemType, std::string identifier,
                                   Heard<ServiceType::LevelDownItem> callback);
  static void RequestDowngradeItem(ItemType itemType, std::string identifier,
                                   Heard<ServiceType::DowngradeItem> callback);
  static void RequestComposeItem(ItemType itemType, std::string sourceItemIdx,
                                 std::vector<std::string> materialItemIdxes,
                                 std::map<CurrencyType, int32_t> materialTypes,
                                 Heard<ServiceType::ComposeItem> callback);
  static void RequestComposeItemAll(Heard<ServiceType::ComposeItemAll> callback);
  static void RequestClearChapter(bool win, int32_t chapter, float playTime, int32_t enemyKillCount,
                                  std::map<RewardType, int32_t> rewards,
                                  Heard<ServiceType::ClearChapter> callback);
  static void RequestStartChapter(int32_t rewardMultiply, Heard<ServiceType::StartChapter> callback);
  static void RequestClearChallenge(bool win, int32_t chapter, float playTime,
                                    Heard<ServiceType::ClearChallenge> callback);
  static void RequestLevelUpDna(int32_t idx, Heard<ServiceType::LevelUpDna> callback);
  static void RequestReceivePatrolReward(bool fastPatrol, bool adReward,
                                         Heard<ServiceType::ReceivePatrolReward> callback);
  static void RequestGetPatrolRandomReward(Heard<ServiceType::GetPatrolRandomReward> callback);
  static void RequestCreateNickname(std::string nickname, Heard<ServiceType::CreateNickname> callback);
  static void RequestCreateRandomNickname(Heard<ServiceType::CreateRandomNickname> callback);
  static void RequestChangeNickname(std::string nickname, Heard<ServiceType::ChangeNickname> callback);
  static void RequestCheckNicknameDuplication(std::string nickname,
                                              Heard<ServiceType::CheckNicknameDuplication> callback);
  static void RequestReceiveStageReward(int32_t idx, Heard<ServiceType::ReceiveStageReward> callback);
  static void RequestResetDay(Heard<ServiceType::ResetDay> callback);
  static void RequestClearTutorial(int32_t idx);
  static void RequestGetTempNotice(Heard<ServiceType::GetTempNotice> callback);
  static void RequestGetNotice(Heard<ServiceType::GetNotice> callback);
  static void RequestRevival(GameModeType gameMode, RevivalCostType costType,
                             Heard<ServiceType::Revival> callback);
  static void RequestGetMailList(Heard<ServiceType::GetMailList> callback);
  static void RequestReceiveMailItem(std::string inDate, Data::MailType type,
                                     Heard<ServiceType::ReceiveMailItem> callback);
  static void RequestReceiveMailItemAll(Heard<ServiceType::ReceiveMailItemmAll> callback);
  static void RequestDeleteNoticeItemAll(Heard<ServiceType::DeleteNoticeItemAll> callback);
  static void RequestStartEvent(EventCategory category, Heard<ServiceType::StartEvent> callback);
  static void RequestReceiveAttendanceReward(int32_t day,
                                             Heard<ServiceType::ReceiveAttendanceReward> callback);
  static void RequestReceiveSevenDayMissionReward(int32_t idx,
                                                  Heard<ServiceType::ReceiveSevenMissionReward> callback);
  static void RequestReceiveSevenMedalReward(int32_t medalGroup,
                                             Heard<ServiceType::ReceiveSevenMedalReward> callback);
  static void RequestReceiveGrowthFundReward(int32_t idx, Data::GrowthFundRewardType type,
                                             Heard<ServiceType::ReceiveGrowthFundReward> callback);
  static void RequestReceiveChallengeReward(int32_t chapter,
                                            Heard<ServiceType::ReceiveChallengeReward> callback);
  static void RequestRechargeGoldMineCount(Heard<ServiceType::ChargeGoldMineKey> callback);
  static void RequestClearGoldMine(int32_t chapter, Heard<ServiceType::ClearGoldMine> callback);
  static void RequestGetSystemInfo(Heard<ServiceType::GetSystemInfo> callback);
  static void RequestSetSystemInfo(std::string deviceId, std::string inDate,
                                   Heard<ServiceType::SetSystemInfo> callback);
  // The debug grant's five forms; idx 0 grants every item of the kind.
  static void RequestCheat(ItemType itemType, int32_t itemCount, Heard<ServiceType::Cheat> callback);
  static void RequestCheat(ItemType itemType, int32_t idx, int32_t itemCount,
                           Heard<ServiceType::Cheat> callback);
  static void RequestCheat(std::vector<Currency> currencies, Heard<ServiceType::Cheat> callback);
  static void RequestCheat(Currency currency, Heard<ServiceType::Cheat> callback);
  static void RequestCheat(int32_t addLevel, Heard<ServiceType::Cheat> callback);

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
  std::unique_ptr<Services::FileErrorReporter> _errorReporter;  // outlives the gateway that holds it
  std::unique_ptr<Services::LocalStore> _store;                 // likewise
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
