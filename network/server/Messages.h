#pragma once
// The request kinds and the base of every message record. Records are plain objects handed by
// reference between the client services and the gateway inside one process; never serialized.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/GameTime.h"
#include "network/server/Payloads.h"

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

struct RequestResetDay : RequestHeader {
  Data::DateTime currentTime = Data::NEVER;  // game time
};
// Its synchronised rows come with the daily-reset handler.
struct ResponseResetDay : ResponseHeader {};

struct RequestGetTempNotice : RequestHeader {};
struct ResponseGetTempNotice : ResponseHeader {
  std::shared_ptr<TempNotice> notice;
};

}  // namespace Ostrelvane::Network
