#include "network/client/NetworkManager.h"

#include <utility>

#include "network/client/Services.h"

namespace Ostrelvane::Network {

namespace {

Data::DateTime CurrentGameTime() {
  return NetworkManager::Verify() ? NetworkManager::Instance()->GetCurrentTime() : Data::NEVER;
}

Data::DateTime FirstLoginTime() {
  return NetworkManager::Verify() ? NetworkManager::Instance()->GetFirstLoginTime() : Data::NEVER;
}

template <typename TService>
void Queue(typename TService::CallerCallback callback, typename TService::Filler fill = {}) {
  std::make_shared<TService>(std::move(fill), std::move(callback))->SendQueue();
}

// The item kinds name their item by type and identifier.
template <typename TService>
void QueueItem(ItemType itemType, std::string identifier, typename TService::CallerCallback callback) {
  Queue<TService>(std::move(callback),
                  [itemType, identifier = std::move(identifier)](typename TService::Request& request) {
                    request.itemType = itemType;
                    request.identifier = identifier;
                  });
}

// Kinds whose request holds the game time and nothing else.
template <typename TService>
void QueueTimed(typename TService::CallerCallback callback) {
  Queue<TService>(std::move(callback),
                  [](typename TService::Request& request) { request.currentTime = CurrentGameTime(); });
}

void QueueCheat(SuccessCallback callback, CheatService::Filler fill) {
  Queue<CheatService>(std::move(callback), std::move(fill));
}

}  // namespace

void NetworkManager::RequestLoginWithToken(SuccessCallback callback) {
  Queue<LoginWithTokenService>(std::move(callback));
}
void NetworkManager::RequestCustomLogin(std::string id, std::string password, SuccessCallback callback) {
  Queue<CustomLoginService>(std::move(callback),
                            [id = std::move(id), password = std::move(password)](auto& r) {
                              r.id = id;
                              r.password = password;
                            });
}
void NetworkManager::RequestCustomSignUp(std::string id, std::string password, SuccessCallback callback) {
  Queue<CustomSignUpService>(std::move(callback),
                             [id = std::move(id), password = std::move(password)](auto& r) {
                               r.id = id;
                               r.password = password;
                             });
}
void NetworkManager::RequestAuthorizeFederation(LoginType type, std::string token, SuccessCallback callback) {
  Queue<AuthorizationFederationService>(std::move(callback), [type, token = std::move(token)](auto& r) {
    r.token = token;
    r.loginType = type;
  });
}
void NetworkManager::RequestGuestLogin(SuccessCallback callback) {
  Queue<GuestLoginService>(std::move(callback));
}
void NetworkManager::RequestChangeCustomToFederation(LoginType type, std::string token,
                                                     SuccessCallback callback) {
  Queue<ChangeCustomToFederationService>(std::move(callback), [type, token = std::move(token)](auto& r) {
    r.token = token;
    r.loginType = type;
  });
}
void NetworkManager::RequestLogout(SuccessCallback callback) {
  Queue<LogoutService>(std::move(callback));
}
void NetworkManager::RequestWithdrawAccount(SuccessCallback callback) {
  Queue<WithdrawAccountService>(std::move(callback));
}
void NetworkManager::RequestEnterGame(std::function<void(int32_t)> progressCallback,
                                      SuccessCallback callback) {
  Queue<EnterGameService>(std::move(callback), [progress = std::move(progressCallback)](auto& r) {
    r.progressCallback = progress;
  });
}

void NetworkManager::RequestPurchaseShopItem(ShopCategoryType category, int32_t idx, RewardsCallback callback,
                                             std::string receipt) {
  Queue<PurchaseShopItemService>(std::move(callback), [category, idx, receipt = std::move(receipt)](auto& r) {
    r.idx = idx;
    r.category = category;
    r.purchaseTime = CurrentGameTime();
    r.receipt = receipt;
  });
}
void NetworkManager::RequestPurchaseShopSupplyItem(int32_t idx, RewardsCallback callback) {
  Queue<PurchaseShopSupplyItemSevice>(std::move(callback), [idx](auto& r) {
    r.idx = idx;
    r.purchaseTime = CurrentGameTime();
  });
}
void NetworkManager::RequestPurchaseShopPassItem(int32_t idx, SuccessCallback callback, std::string receipt) {
  Queue<PurchaseShopPassItemService>(std::move(callback), [idx, receipt = std::move(receipt)](auto& r) {
    r.idx = idx;
    r.receipt = receipt;
  });
}
void NetworkManager::RequestReceiveCumulativeReward(ShopCategoryType categoryType, int32_t idx,
                                                    RewardsCallback callback) {
  Queue<ReceiveCumulativeRewardService>(std::move(callback), [categoryType, idx](auto& r) {
    r.categoryType = categoryType;
    r.idx = idx;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestReceivePeriodicCumulativeReward(int32_t day, RewardsCallback callback) {
  Queue<ReceivePeriodicCumulativeRewardService>(std::move(callback), [day](auto& r) { r.day = day; });
}
void NetworkManager::RequestUnlockShopItem(ShopCategoryType category, int32_t idx, SuccessCallback callback) {
  Queue<UnlockShopItemService>(std::move(callback), [category, idx, asked = CurrentGameTime()](auto& r) {
    r.idx = idx;
    r.category = category;
    r.startLimitTime = asked;
  });
}
void NetworkManager::RequestRechargeEnergy(Data::EnergyRechargeType rechargeType, SuccessCallback callback) {
  Queue<RechargeEnergyService>(std::move(callback), [rechargeType](auto& r) {
    r.rechargeType = rechargeType;
    r.currentTime = CurrentGameTime();
  });
}

void NetworkManager::RequestEquipItem(ItemType itemType, std::string identifier, SuccessCallback callback) {
  QueueItem<EquipItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestUnequipItem(ItemType itemType, std::string identifier, SuccessCallback callback) {
  QueueItem<UnequipItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestLevelUpItem(ItemType itemType, std::string identifier, SuccessCallback callback) {
  QueueItem<LevelUpItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestLevelUpItemAll(ItemType itemType, std::string identifier,
                                           SuccessCallback callback) {
  QueueItem<LevelUpItemAllService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestLevelDownItem(ItemType itemType, std::string identifier,
                                          RewardsCallback callback) {
  QueueItem<LevelDownItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestDowngradeItem(ItemType itemType, std::string identifier,
                                          RewardsCallback callback) {
  QueueItem<DowngradeItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestComposeItem(ItemType itemType, std::string sourceItemIdx,
                                        std::vector<std::string> materialItemIdxes,
                                        std::map<CurrencyType, int32_t> materialTypes,
                                        ComposeCallback callback) {
  Queue<ComposeItemService>(std::move(callback), [itemType, source = std::move(sourceItemIdx),
                                                  materials = std::move(materialItemIdxes),
                                                  types = std::move(materialTypes)](auto& r) {
    r.itemType = itemType;
    r.sourceItemIdx = source;
    r.materialIdxes = materials;
    r.materialTypes = types;
  });
}
void NetworkManager::RequestComposeItemAll(ComposeAllCallback callback) {
  Queue<ComposeItemAllService>(std::move(callback));
}

void NetworkManager::RequestClearChapter(bool win, int32_t chapter, float playTime, int32_t enemyKillCount,
                                         std::map<RewardType, int32_t> rewards,
                                         ClearChapterCallback callback) {
  Queue<ClearChapterService>(std::move(callback),
                             [win, chapter, playTime, enemyKillCount, rewards = std::move(rewards)](auto& r) {
                               r.win = win;
                               r.playTime = playTime;
                               r.chapter = chapter;
                               r.enemyKillCount = enemyKillCount;
                               r.currentTime = CurrentGameTime();
                               r.rewards = rewards;
                             });
}
void NetworkManager::RequestStartChapter(int32_t rewardMultiply, SuccessCallback callback) {
  Queue<StartChapterService>(std::move(callback), [rewardMultiply](auto& r) {
    r.rewardMultiply = rewardMultiply;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestClearChallenge(bool win, int32_t chapter, float playTime,
                                           SuccessCallback callback) {
  Queue<ClearChallengeService>(std::move(callback), [win, chapter, playTime](auto& r) {
    r.win = win;
    r.playTIme = playTime;
    r.chapter = chapter;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestLevelUpDna(int32_t idx, SuccessCallback callback) {
  Queue<LevelUpDnaService>(std::move(callback), [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestReceivePatrolReward(bool fastPatrol, bool adReward, RewardsCallback callback) {
  Queue<ReceivePatrolRewardService>(std::move(callback), [fastPatrol, adReward](auto& r) {
    r.fastPatrol = fastPatrol;
    r.adReward = adReward;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestGetPatrolRandomReward(RewardsCallback callback) {
  QueueTimed<GetPatrolRandomRewardService>(std::move(callback));
}

void NetworkManager::RequestCreateNickname(std::string nickname, SuccessCallback callback) {
  Queue<CreateNicknameService>(std::move(callback),
                               [nickname = std::move(nickname)](auto& r) { r.nickname = nickname; });
}
void NetworkManager::RequestCreateRandomNickname(SuccessCallback callback) {
  Queue<CreateRandomNicknameService>(std::move(callback));
}
void NetworkManager::RequestChangeNickname(std::string nickname, SuccessCallback callback) {
  Queue<ChangeNicknameService>(std::move(callback), [nickname = std::move(nickname)](auto& r) {
    r.nickname = nickname;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestCheckNicknameDuplication(std::string nickname, SuccessCallback callback) {
  Queue<CheckNicknameDuplicationService>(
      std::move(callback), [nickname = std::move(nickname)](auto& r) { r.nickname = nickname; });
}
void NetworkManager::RequestReceiveStageReward(int32_t idx, RewardsCallback callback) {
  Queue<ReceiveStageRewardService>(std::move(callback), [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestResetDay(SuccessCallback callback) {
  QueueTimed<ResetDayService>(std::move(callback));
}
void NetworkManager::RequestClearTutorial(int32_t idx) {
  Queue<ClearTutorialService>(nullptr, [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestGetTempNotice(TempNoticeCallback callback) {
  Queue<GetTempNoticeService>(std::move(callback));
}
void NetworkManager::RequestGetNotice(SuccessCallback callback) {
  Queue<GetNoticeService>(std::move(callback));
}
void NetworkManager::RequestRevival(GameModeType gameMode, RevivalCostType costType,
                                    SuccessCallback callback) {
  Queue<RevivalService>(std::move(callback), [gameMode, costType](auto& r) {
    r.gameMode = gameMode;
    r.costType = costType;
  });
}

void NetworkManager::RequestGetMailList(SuccessCallback callback) {
  Queue<GetMailListService>(std::move(callback), [](auto& r) { r.curerntTime = CurrentGameTime(); });
}
void NetworkManager::RequestReceiveMailItem(std::string inDate, Data::MailType type,
                                            RewardsCallback callback) {
  Queue<ReceiveMailItemService>(std::move(callback), [inDate = std::move(inDate), type](auto& r) {
    r.inDate = inDate;
    r.mailType = type;
  });
}
void NetworkManager::RequestReceiveMailItemAll(RewardsCallback callback) {
  Queue<ReceiveMailItemAllService>(std::move(callback), [](auto& r) { r.timeStamp = CurrentGameTime(); });
}
void NetworkManager::RequestDeleteNoticeItemAll(SuccessCallback callback) {
  Queue<DeleteNoticeItemAllService>(std::move(callback));
}
void NetworkManager::RequestStartEvent(EventCategory category, SuccessCallback callback) {
  Queue<StartEventService>(std::move(callback), [category](auto& r) {
    r.category = category;
    r.currentTime = FirstLoginTime();
  });
}
void NetworkManager::RequestReceiveAttendanceReward(int32_t day, RewardsCallback callback) {
  Queue<ReceiveAttendanceRewardService>(std::move(callback), [day](auto& r) {
    r.day = day;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestReceiveSevenDayMissionReward(int32_t idx, RewardsCallback callback) {
  Queue<ReceiveSevenDayMissionService>(std::move(callback), [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestReceiveSevenMedalReward(int32_t medalGroup, RewardsCallback callback) {
  Queue<ReceiveSeventDayMedalService>(std::move(callback),
                                      [medalGroup](auto& r) { r.medalGroup = medalGroup; });
}
void NetworkManager::RequestReceiveGrowthFundReward(int32_t idx, Data::GrowthFundRewardType type,
                                                    GrowthFundCallback callback) {
  Queue<ReceiveGrowthFundRewardService>(std::move(callback), [idx, type](auto& r) {
    r.idx = idx;
    r.rewardType = type;
  });
}
void NetworkManager::RequestReceiveChallengeReward(int32_t chapter, ChallengeRewardCallback callback) {
  Queue<ReceiveChallengeRewardService>(std::move(callback), [chapter](auto& r) {
    r.chapter = chapter;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestRechargeGoldMineCount(SuccessCallback callback) {
  Queue<RechargeGoldMineCountService>(std::move(callback));
}
void NetworkManager::RequestClearGoldMine(int32_t chapter, RewardsCallback callback) {
  Queue<ClearGoldMineService>(std::move(callback), [chapter](auto& r) { r.chapter = chapter; });
}
void NetworkManager::RequestGetSystemInfo(SystemInfoCallback callback) {
  Queue<GetSystemInfoService>(std::move(callback));
}
void NetworkManager::RequestSetSystemInfo(std::string deviceId, std::string inDate,
                                          SuccessCallback callback) {
  Queue<SetSystemInfoService>(std::move(callback),
                              [deviceId = std::move(deviceId), inDate = std::move(inDate)](auto& r) {
                                r.deviceId = deviceId;
                                r.inDate = inDate;
                              });
}

void NetworkManager::RequestCheat(ItemType itemType, int32_t itemCount, SuccessCallback callback) {
  QueueCheat(std::move(callback), [itemType, itemCount](auto& r) {
    r.itemType = itemType;
    r.itemCount = itemCount;
  });
}
void NetworkManager::RequestCheat(ItemType itemType, int32_t idx, int32_t itemCount,
                                  SuccessCallback callback) {
  QueueCheat(std::move(callback), [itemType, idx, itemCount](auto& r) {
    r.itemType = itemType;
    r.itemIdx = idx;
    r.itemCount = itemCount;
  });
}
void NetworkManager::RequestCheat(std::vector<Currency> currencies, SuccessCallback callback) {
  QueueCheat(std::move(callback),
             [currencies = std::move(currencies)](auto& r) { r.currencies = currencies; });
}
void NetworkManager::RequestCheat(Currency currency, SuccessCallback callback) {
  QueueCheat(std::move(callback), [currency](auto& r) { r.currencies = {currency}; });
}
void NetworkManager::RequestCheat(int32_t addLevel, SuccessCallback callback) {
  QueueCheat(std::move(callback), [addLevel](auto& r) { r.addLevel = addLevel; });
}

}  // namespace Ostrelvane::Network
