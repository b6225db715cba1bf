#pragma once
// The request kinds and the base of every message record. Records are plain objects handed by
// reference between the client services and the gateway inside one process; never serialized.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/LoginType.h"
#include "data/GameTime.h"
#include "data/GrowthFund.h"
#include "data/ServerRecords.h"
#include "data/User.h"
#include "network/protocol/Payloads.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"

// The request kinds. 9 is unassigned; 17 has a name and nothing else.
enum class ServiceType : int32_t {
  LoginWithToken = 0,
  CustomLogin = 1,
  CustomSignUp = 2,
  AuthorizeFederation = 3,
  GuestLogin = 4,
  ChangeCustomToFederation = 5,
  Logout = 6,
  WithdrawAccount = 7,
  EnterGame = 8,
  PurchaseShopItem = 10,
  PurchaseShopSupplyItem = 11,
  purchaseShopPassItem = 12,
  ReceiveCumulativeReward = 13,
  ReceivePeriodicCumulativeReward = 14,
  UnlockShopItem = 15,
  RechargeEnergy = 16,
  StartStage = 17,
  EquipItem = 18,
  UnequipItem = 19,
  LevelUpItem = 20,
  LevelUpItemAll = 21,
  LevelDownItem = 22,
  DowngradeItem = 23,
  ComposeItem = 24,
  ComposeItemAll = 25,
  ClearChapter = 26,
  StartChapter = 27,
  ClearChallenge = 28,
  LevelUpDna = 29,
  ReceivePatrolReward = 30,
  GetPatrolRandomReward = 31,
  CreateNickname = 32,
  CreateRandomNickname = 33,
  ChangeNickname = 34,
  CheckNicknameDuplication = 35,
  ReceiveStageReward = 36,
  ResetDay = 37,
  ClearTutorial = 38,
  GetTempNotice = 39,
  GetNotice = 40,
  Revival = 41,
  GetMailList = 42,
  ReceiveMailItem = 43,
  ReceiveMailItemmAll = 44,
  DeleteNoticeItemAll = 45,
  StartEvent = 46,
  ReceiveAttendanceReward = 47,
  ReceiveSevenMissionReward = 48,
  ReceiveSevenMedalReward = 49,
  ReceiveGrowthFundReward = 50,
  ReceiveChallengeReward = 51,
  ChargeGoldMineKey = 52,
  ClearGoldMine = 53,
  GetSystemInfo = 54,
  SetSystemInfo = 55,
  Cheat = 56,
};

namespace Ostrelvane::Network {

struct RequestHeader {
  virtual ~RequestHeader() = default;
  ServiceType type{};
};

struct ResponseHeader {
  virtual ~ResponseHeader() = default;
  bool success = false;
  std::string message;    // on failure the text shown to the player
  int32_t errorCode = 0;  // the game's code of a rule failure, else 0
};

// The gateway answers a request exactly once through this.
using ResponseCallback = std::function<void(std::shared_ptr<ResponseHeader>)>;

enum class EventCategory : int32_t { SevenDayAttendance = 0, SevenDayMission = 1 };

// The record pairs of every kind. A request field filled with the game time is marked so; one
// marked never set stays at its zero value on every path. In a response a list not carried is
// empty and a record not carried is null; a failed response carries nothing but its header.
//
// `currentTime`: every timed request fills it, and the handlers judge by the gateway's own clock
// instead, on purpose: the sender's time is not what a rule of the account goes by. The field
// stays so that a record shows when it was asked for.
using Currencies = std::vector<Currency>;
using Rewards = std::vector<Reward>;
using Items = std::vector<Item>;
using ShopItems = std::vector<std::shared_ptr<ShopItem>>;  // any of the specialisations

// Sign-in, account and system. Kinds 0, 6 and 7 use the two headers themselves.
struct RequestCustomLogin : RequestHeader {
  std::string id;
  std::string password;
};
struct ResponseCustomLogin : ResponseHeader {};
struct RequestCustomSignUp : RequestHeader {
  std::string id;
  std::string password;
};
struct ResponseCustomSignUp : ResponseHeader {};
struct RequestAuthorizeFederation : RequestHeader {
  std::string token;  // the provider's token; for the games service its server access code
  LoginType loginType = LoginType::None;
};
struct ResponseAuthorizeFederation : ResponseHeader {};
struct RequestGuestLogin : RequestHeader {};
struct ResponseGuestLogin : ResponseHeader {};
struct RequestChangeCustomToFederation : RequestHeader {
  std::string token;
  LoginType loginType = LoginType::None;
};
struct ResponseChangeCustomToFederation : ResponseHeader {};

struct RequestEnterGame : RequestHeader {
  std::function<void(int32_t)> progressCallback;  // the load progress in percent
};
struct ResponseEnterGame : ResponseHeader {
  Data::DateTime resetTime = Data::NEVER;
  std::string nickname;
  int32_t level = 0;
  int32_t exp = 0;
  int32_t loginCount = 0;
  Currencies currencies;
  ShopItems shopItems;
  std::vector<ShopPassItem> shopPassItems;
  int32_t periodicCumulativeCount = 0;
  int32_t receivePeriodicCumulativRewardCount = 0;
  int32_t bestChapter = 0;
  int32_t chapterRewardRecieveCount = 0;
  int32_t stageChallengeCount = 0;
  Data::DateTime energyRechargeStartTime = Data::NEVER;
  int32_t gemEnergeRechargeRemainCount = 0;
  int32_t adEnergeRechargeRemainCount = 0;
  Items weapons;
  Items armors;
  Items amulets;
  Items gloves;
  Items belts;
  Items boots;
  std::vector<StageMission> stageMissions;
  std::vector<Challenge> challenges;
  int32_t dnaSampleIdx = 0;
  int32_t dnaCoreIdx = 0;
  int32_t totalGachaCount = 0;
  std::vector<GachaRewardProbability> gachaRewardProbabilities;
  Data::DateTime patrolTime = Data::NEVER;
  int32_t fastPatrolRemainCount = 0;
  bool freeFastPatrol = false;
  Data::DateTime patrolRandomRewardTime = Data::NEVER;
  int32_t goldMineRemainCount = 0;
  int32_t adGoldMineRemainCount = 0;
  bool freeNicknameChange = false;
  Data::DateTime nicknameChangeTime = Data::NEVER;
  int32_t bestPlayTime = 0;
  int32_t totalEnemyKill = 0;
  std::vector<Tutorial> tutorials;
  int32_t revivalAdCount = 0;
  bool activeAdSkip = false;
  float battleFastforward = 0;
  std::shared_ptr<Attendance> attendance;
  std::shared_ptr<SevenDayMission> sevenDayMission;
  std::vector<GrowthFund> growthFundInfos;
};

struct RequestCreateNickname : RequestHeader {
  std::string nickname;
};
struct ResponseCreateNickname : ResponseHeader {};
struct RequestCreateRandomNickname : RequestHeader {};
struct ResponseCreateRandomNickname : ResponseHeader {
  std::string nickname;
};
struct RequestChangeNickname : RequestHeader {
  std::string nickname;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseChangeNickname : ResponseHeader {
  std::string nickname;
  std::shared_ptr<Currency> syncCurrency;
  bool freeNicknameChange = false;
  Data::DateTime nicknameChnageTime = Data::NEVER;
};
struct RequestCheckNicknameDuplication : RequestHeader {
  std::string nickname;
};
struct ResponseCheckNicknameDuplication : ResponseHeader {};

struct RequestResetDay : RequestHeader {
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseResetDay : ResponseHeader {
  bool freeFastPatrol = false;
  int32_t fastPatrolRemainCount = 0;
  int32_t gemEnergyRechargeRemainCount = 0;
  int32_t adEnergyRechargeRemainCount = 0;
  int32_t goldMineRemainCount = 0;
  int32_t adGoldMineRemainCount = 0;
  ShopItems syncShopItems;
  Data::DateTime resetTime = Data::NEVER;
  int32_t loginCount = 0;
  int32_t revivalAdCount = 0;
  int32_t attendanceDay = 0;
  int32_t sevenDayMissionDay = 0;
  Data::RewardState attendanceRewardState = Data::RewardState::None;
  bool adSkip = false;
  float fastforwardSpeed = 0;
};

struct RequestClearTutorial : RequestHeader {
  int32_t idx = 0;
};
struct ResponseClearTutorial : ResponseHeader {
  std::shared_ptr<Tutorial> syncTutorial;
};
struct RequestGetSystemInfo : RequestHeader {};
struct ResponseGetSystemInfo : ResponseHeader {
  std::shared_ptr<SystemInfo> systemInfo;
  bool differentDevice = false;
};
struct RequestSetSystemInfo : RequestHeader {
  std::string deviceId;
  std::string inDate;  // of the system info that kind 54 answered
};
struct ResponseSetSystemInfo : ResponseHeader {};

struct RequestCheat : RequestHeader {
  Currencies currencies;
  ItemType itemType = ItemType::None;
  int32_t itemCount = 0;
  int32_t itemIdx = 0;  // 0: every item of the kind
  int32_t addLevel = 0;
};
struct ResponseCheat : ResponseHeader {
  Items syncItems;
  Currencies syncCurrencies;
  int32_t level = 0;
};

// Shop.
struct RequestPurchaseShopItem : RequestHeader {
  int32_t idx = 0;
  ShopCategoryType category = ShopCategoryType::None;
  Data::DateTime purchaseTime = Data::NEVER;  // game time
  std::string receipt;                        // the store's, for a paid offer named by idx
};
struct ResponsePurchaseShopItem : ResponseHeader {
  Rewards rewards;
  Currencies syncCurrencies;
  ShopItems syncShopItems;
  Items syncItems;
  int32_t periodicCumulativeCount = 0;
};
struct RequestPurchaseShopSupplyItem : RequestHeader {
  int32_t idx = 0;
  int32_t gachaCount = 0;                     // never set: the gateway decides the draws
  Data::DateTime purchaseTime = Data::NEVER;  // game time
};
struct ResponsePurchaseShopSupplyItem : ResponseHeader {
  Rewards rewards;
  Items syncItems;
  std::shared_ptr<Currency> syncCurrency;
  std::shared_ptr<ShopSupplyItem> syncShopItem;
  int32_t remainConfirmCount01 = 0;
  int32_t remainConfirmCount02 = 0;
  int32_t remainConfirmCount03 = 0;
  int32_t totalGachaCount = 0;
};
struct RequestPurchaseShopPassItem : RequestHeader {
  int32_t idx = 0;
  std::string receipt;  // the store's, for the product named by idx
};
struct ResponsePurchaseShopPassItem : ResponseHeader {
  std::shared_ptr<ShopPassItem> shopPassItem;
  ShopItems syncShopItems;
};
struct RequestReceiveCumulativeReward : RequestHeader {
  ShopCategoryType categoryType = ShopCategoryType::None;
  int32_t idx = 0;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseReceiveCumulativeReward : ResponseHeader {
  ShopCategoryType categoryType = ShopCategoryType::None;
  int32_t idx = 0;
  Rewards rewards;
  Currencies syncCurrencies;
  int32_t receiveCount = 0;
  Items syncItems;  // the equipment made, for the client's inventory
};
struct RequestReceivePeriodicCumulativeReward : RequestHeader {
  int32_t day = 0;
};
struct ResponseReceivePeriodicCumulativeReward : ResponseHeader {
  int32_t day = 0;
  Rewards rewards;
  Items syncItems;
  Currencies syncCurrencies;
  int32_t receiveCount = 0;
};
struct RequestUnlockShopItem : RequestHeader {
  int32_t idx = 0;
  ShopCategoryType category = ShopCategoryType::None;
  Data::DateTime startLimitTime = Data::NEVER;  // game time when the unlock was asked for
};
struct ResponseUnlockShopItem : ResponseHeader {};

// Equipment and evolution. identifier is the item's identifier among the player's items.
struct RequestItemHeader : RequestHeader {
  ItemType itemType = ItemType::None;
  std::string identifier;
};
struct RequestEquipItem : RequestItemHeader {};
struct ResponseEquipItem : ResponseHeader {
  Items syncItems;
};
struct RequestUnequipItem : RequestItemHeader {};
struct ResponseUnequipItem : ResponseHeader {
  std::shared_ptr<Item> syncItem;
};
struct RequestLevelUpItem : RequestItemHeader {};
struct ResponseLevelUpItem : ResponseHeader {
  std::shared_ptr<Item> syncItem;
  Currencies syncCurrencies;
};
struct RequestLevelUpItemAll : RequestItemHeader {};
struct ResponseLevelUpItemAll : ResponseHeader {
  std::shared_ptr<Item> syncItem;
  Currencies syncCurrencies;
};
struct RequestLevelDownItem : RequestItemHeader {};
struct ResponseLevelDownItem : ResponseHeader {
  std::shared_ptr<Item> syncItem;
  Currencies syncCurrencies;
  Rewards rewards;
};
struct RequestDowngradeItem : RequestItemHeader {};
struct ResponseDowngradeItem : ResponseHeader {
  std::shared_ptr<Item> syncItem;
  Currencies syncCurrencies;
  Rewards rewards;
};
struct RequestComposeItem : RequestHeader {
  ItemType itemType = ItemType::None;
  std::string sourceItemIdx;               // the identifier of the item composed
  std::vector<std::string> materialIdxes;  // identifiers of the material items
  std::map<CurrencyType, int32_t> materialTypes;
};
struct ResponseComposeItem : ResponseHeader {
  Items consumeItems;
  std::shared_ptr<Item> composeItem;
  Currencies syncCurrencies;
  Rewards rewards;
};
struct RequestComposeItemAll : RequestHeader {};
struct ResponseComposeItemAll : ResponseHeader {
  Items consumeItems;
  Items composeItems;
  Currencies syncCurrencies;
  Rewards rewards;
};
struct RequestLevelUpDna : RequestHeader {
  int32_t idx = 0;
};
struct ResponseLevelUpDna : ResponseHeader {
  std::shared_ptr<DnaItem> dnaItem;
  std::shared_ptr<Currency> syncCurrency;
};

// Stages, modes, energy and patrol.
struct RequestRechargeEnergy : RequestHeader {
  Data::EnergyRechargeType rechargeType = Data::EnergyRechargeType::Free;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseRechargeEnergy : ResponseHeader {
  Data::DateTime energyRechargeStartTime = Data::NEVER;
  int32_t gemRechargeRemainCount = 0;
  int32_t adRechargeRemainCount = 0;
  Currencies syncCurrencies;
};
struct RequestClearChapter : RequestHeader {
  bool win = false;
  float playTime = 0;  // seconds
  int32_t chapter = 0;
  int32_t enemyKillCount = 0;
  Data::DateTime currentTime = Data::NEVER;  // game time
  std::map<RewardType, int32_t> rewards;     // gathered in the battle
};
struct ResponseClearChapter : ResponseHeader {
  Currencies syncCurrencies;
  Rewards rewards;
  std::vector<StageMission> stageMissions;
  Data::DateTime patrolTime = Data::NEVER;
  bool win = false;
  int32_t currentChapter = 0;
  int32_t bestChapter = 0;
  int32_t bestPlayTime = 0;
  int32_t stageChallengeCount = 0;
  int32_t enemyKillCount = 0;
  bool newRecord = false;
  int32_t level = 0;
  int32_t exp = 0;
  bool doubleReward = false;
};
struct RequestStartChapter : RequestHeader {
  int32_t rewardMultiply = 0;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseStartChapter : ResponseHeader {
  std::shared_ptr<Currency> syncCurrency;
  int32_t challengeCount = 0;
  Data::DateTime energyRechargeStartTime = Data::NEVER;
};
struct RequestClearChallenge : RequestHeader {
  bool win = false;
  float playTIme = 0;  // seconds
  int32_t chapter = 0;
  int32_t enemyKillCount = 0;                // never set
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseClearChallenge : ResponseHeader {
  int32_t chapter = 0;
  int32_t enemyKillCount = 0;
  float bestPlayTime = 0;
  bool clear = false;
};
struct RequestReceivePatrolReward : RequestHeader {
  bool fastPatrol = false;
  bool adReward = false;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseReceivePatrolReward : ResponseHeader {
  Rewards rewards;
  Currencies syncCurrencies;
  Items syncItems;
  Data::DateTime patrolTime = Data::NEVER;
  Data::DateTime patrolRandomRewardTime = Data::NEVER;
  int32_t fastPatrolRemainCount = 0;
  bool freeFastPatrol = false;
  int32_t level = 0;
  int32_t exp = 0;
  Data::DateTime energyRechargeStartTime = Data::NEVER;  // a paid fast patrol may start the clock
};
struct RequestGetPatrolRandomReward : RequestHeader {
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseGetPatrolRandomReward : ResponseHeader {
  Rewards rewards;
  Data::DateTime patrolRandomRewardTime = Data::NEVER;
};
struct RequestReceiveStageReward : RequestHeader {
  int32_t idx = 0;
};
struct ResponseReceiveStageReward : ResponseHeader {
  std::shared_ptr<StageMission> stageMission;
  Rewards rewards;
  Currencies syncCurrencies;
  Items syncItems;
};
struct RequestRevival : RequestHeader {
  GameModeType gameMode = GameModeType::None;
  RevivalCostType costType = RevivalCostType::None;
};
struct ResponseRevival : ResponseHeader {
  std::shared_ptr<Currency> syncCurrency;
  int32_t revivalAdCount = 0;
};
struct RequestReceiveChallengeReward : RequestHeader {
  int32_t chapter = 0;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseReceiveChallengeReward : ResponseHeader {
  int32_t chapter = 0;
  int32_t obatinedCount = 0;
  Rewards rewards;
  Currencies syncCurrencies;
};
struct RequestRechargeGoldMineCount : RequestHeader {};
struct ResponseRechargeGoldMineCount : ResponseHeader {};
struct RequestClearGoldMine : RequestHeader {
  int32_t chapter = 0;
};
struct ResponseClearGoldMine : ResponseHeader {
  int32_t remainCount = 0;
  Rewards rewards;
  Currencies syncCurrencies;
};

// Events, mail and notices.
struct RequestGetTempNotice : RequestHeader {};
struct ResponseGetTempNotice : ResponseHeader {
  std::shared_ptr<TempNotice> notice;
};
struct RequestGetNotice : RequestHeader {};
struct ResponseGetNotice : ResponseHeader {
  std::vector<Notice> notices;
};
struct RequestGetMailList : RequestHeader {
  Data::DateTime curerntTime = Data::NEVER;  // game time
};
struct ResponseGetMailList : ResponseHeader {
  std::vector<MailBox> mails;
};
struct RequestReceiveMailItem : RequestHeader {
  std::string inDate;  // the mail's id
  Data::MailType mailType = Data::MailType::Admin;
};
struct ResponseReceiveMailItem : ResponseHeader {
  std::string mailId;
  Currencies syncCurrencies;
  Rewards rewards;
};
struct RequestReceiveMailItemAll : RequestHeader {
  Data::DateTime timeStamp = Data::NEVER;  // game time
};
struct ResponseReceiveMailItemAll : ResponseHeader {
  std::vector<MailBox> mails;
  Currencies syncCurrencies;
  Rewards rewards;
};
struct RequestDeleteNoticeItemAll : RequestHeader {};
struct ResponseDeleteNoticeItemAll : ResponseHeader {
  std::vector<std::string> deleteMails;
};
struct RequestStartEvent : RequestHeader {
  EventCategory category = EventCategory::SevenDayAttendance;
  Data::DateTime currentTime = Data::NEVER;  // the account's first-login time, not the game time
};
struct ResponseStartEvent : ResponseHeader {
  EventCategory category = EventCategory::SevenDayAttendance;
  Data::DateTime startEventDate = Data::NEVER;
};
struct RequestReceiveAttendanceReward : RequestHeader {
  int32_t day = 0;
  Data::DateTime currentTime = Data::NEVER;  // game time
};
struct ResponseReceiveAttendanceReward : ResponseHeader {
  int32_t syncDay = 0;
  Data::RewardState rewardState = Data::RewardState::None;
  Data::DateTime attendTime = Data::NEVER;
  Rewards rewards;
  Currencies syncCurrencies;
};
struct RequestReceiveSevenMissionReward : RequestHeader {
  int32_t idx = 0;
};
struct ResponseReceiveSevenMissionReward : ResponseHeader {
  int32_t idx = 0;
  Data::RewardState rewardState = Data::RewardState::None;
  Rewards rewards;
  int32_t medal = 0;
  Currencies syncCurrencies;
};
struct RequestReceiveSevenMedalReward : RequestHeader {
  int32_t medalGroup = 0;
};
struct ResponseReceiveSevenMedalReward : ResponseHeader {
  int32_t medalGroup = 0;
  Rewards rewards;
  Currencies syncCurrencies;
  Items syncItems;
};
struct RequestReceiveGrowthFundReward : RequestHeader {
  int32_t idx = 0;
  Data::GrowthFundRewardType rewardType = Data::GrowthFundRewardType::Free;
};
struct ResponseReceiveGrowthFundReward : ResponseHeader {
  std::shared_ptr<GrowthFund> growthFund;
  Data::GrowthFundRewardType rewardType = Data::GrowthFundRewardType::Free;
  std::shared_ptr<Currency> syncCurrency;
  std::shared_ptr<Reward> reward;
};

}  // namespace Ostrelvane::Network
