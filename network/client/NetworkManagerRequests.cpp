/*
 * Builds the typed requests behind the game's actions and puts them in the send queue. Each
 * Request function pairs the caller's callback with a filler, a small closure that writes the
 * arguments into the request struct, and hands both to Queue, which creates the service and has it
 * queue itself. Nothing is returned, so a caller learns the outcome through the callback alone.
 * Arguments are captured when the function is called, but a game time read inside a filler is that
 * of the moment the filler runs. RequestUnlockShopItem departs from both habits: it fixes its time
 * up front and wraps the callback to update the shop data first.
 */
#include "network/client/NetworkManager.h"

#include <utility>

#include "data/Shop.h"

#include "network/client/Services.h"

namespace Ostrelvane::Network {

namespace {

// Falls back to Data::NEVER when Verify() finds no manager, so a filler that runs while none
// exists still completes instead of going through Instance(). A request filled that way carries
// NEVER as its time.
Data::DateTime CurrentGameTime() {
  return NetworkManager::Verify() ? NetworkManager::Instance()->GetCurrentTime() : Data::NEVER;
}

// Has the same fallback as CurrentGameTime. The event start request is the one that uses it.
Data::DateTime FirstLoginTime() {
  return NetworkManager::Verify() ? NetworkManager::Instance()->GetFirstLoginTime() : Data::NEVER;
}

// TService appears in the parameters only inside nested types, so it can't be deduced and must be
// named at the call. The same property lets callers pass plain or generic lambdas, which convert
// to the service's own Filler and CallerCallback types. Kinds without arguments leave fill at its
// default value, so their service has to accept a request that no closure has touched.
template <typename TService>
void Queue(typename TService::CallerCallback callback, typename TService::Filler fill = {}) {
  // The shared pointer made here is a temporary that ends with this statement. The service stays
  // alive only through the ownership taken during SendQueue, and the filler and callback live
  // inside it until then, which is why both are moved in rather than referenced.
  std::make_shared<TService>(std::move(fill), std::move(callback))->SendQueue();
}

// The item kinds name their item by type and identifier.
template <typename TService>
void QueueItem(ItemType itemType, std::string identifier, typename TService::CallerCallback callback) {
  // The callback and the identifier are separate objects, so the unspecified order in which these
  // two arguments are evaluated does no harm.
  Queue<TService>(std::move(callback),
                  [itemType, identifier = std::move(identifier)](typename TService::Request& request) {
                    // The closure isn't mutable, so its captures are const and are copied into the
                    // request, not moved. Running the filler a second time would therefore write
                    // the same values again. The other fillers that capture strings, vectors or
                    // maps work the same way.
                    request.itemType = itemType;
                    request.identifier = identifier;
                  });
}

// Kinds whose request holds the game time and nothing else.
template <typename TService>
void QueueTimed(typename TService::CallerCallback callback) {
  // The time is read inside the lambda, not captured. If the function is called at 10:00:00 and
  // the filler runs at 10:00:04, the request holds 10:00:04. This helper fits only requests whose
  // field is spelled currentTime.
  Queue<TService>(std::move(callback),
                  [](typename TService::Request& request) { request.currentTime = CurrentGameTime(); });
}

// Fixes the service type for the RequestCheat overloads, so that each of them supplies only the
// fields of its own form.
void QueueCheat(CheatService::CallerCallback callback, CheatService::Filler fill) {
  Queue<CheatService>(std::move(callback), std::move(fill));
}

}  // namespace

void NetworkManager::RequestLoginWithToken(Heard<ServiceType::LoginWithToken> callback) {
  Queue<LoginWithTokenService>(std::move(callback));
}
// The credentials are captured by value, because the caller's strings may be gone by the time the
// filler runs. The closure keeps its own copy after filling the request, so they stay in memory as
// long as the service holds the filler.
void NetworkManager::RequestCustomLogin(std::string id, std::string password,
                                        Heard<ServiceType::CustomLogin> callback) {
  Queue<CustomLoginService>(std::move(callback),
                            [id = std::move(id), password = std::move(password)](auto& r) {
                              r.id = id;
                              r.password = password;
                            });
}
// Fills the same two fields as RequestCustomLogin. The service type alone decides whether the
// credentials open an account or create one.
void NetworkManager::RequestCustomSignUp(std::string id, std::string password,
                                         Heard<ServiceType::CustomSignUp> callback) {
  Queue<CustomSignUpService>(std::move(callback),
                             [id = std::move(id), password = std::move(password)](auto& r) {
                               r.id = id;
                               r.password = password;
                             });
}
void NetworkManager::RequestAuthorizeFederation(LoginType type, std::string token,
                                                Heard<ServiceType::AuthorizeFederation> callback) {
  Queue<AuthorizationFederationService>(std::move(callback), [type, token = std::move(token)](auto& r) {
    r.token = token;
    r.loginType = type;
  });
}
void NetworkManager::RequestGuestLogin(Heard<ServiceType::GuestLogin> callback) {
  Queue<GuestLoginService>(std::move(callback));
}
// The request has the same shape as that of RequestAuthorizeFederation, a token and its login
// type, but is queued as a different kind. The two aren't interchangeable, even though their
// arguments match.
void NetworkManager::RequestChangeCustomToFederation(LoginType type, std::string token,
                                                     Heard<ServiceType::ChangeCustomToFederation> callback) {
  Queue<ChangeCustomToFederationService>(std::move(callback), [type, token = std::move(token)](auto& r) {
    r.token = token;
    r.loginType = type;
  });
}
void NetworkManager::RequestLogout(Heard<ServiceType::Logout> callback) {
  Queue<LogoutService>(std::move(callback));
}
void NetworkManager::RequestWithdrawAccount(Heard<ServiceType::WithdrawAccount> callback) {
  Queue<WithdrawAccountService>(std::move(callback));
}
// Takes two callbacks with different routes: the final one goes to the service like any other,
// while the progress one travels inside the request, where the service can report steps before the
// answer is complete.
void NetworkManager::RequestEnterGame(std::function<void(int32_t)> progressCallback,
                                      Heard<ServiceType::EnterGame> callback) {
  Queue<EnterGameService>(std::move(callback), [progress = std::move(progressCallback)](auto& r) {
    r.progressCallback = progress;
  });
}

// The receipt is the last parameter and defaults to empty, so offers that aren't paid with real
// money can leave it out. It is passed on as given; nothing here checks that a paid offer has one.
void NetworkManager::RequestPurchaseShopItem(ShopCategoryType category, int32_t idx,
                                             Heard<ServiceType::PurchaseShopItem> callback,
                                             std::string receipt) {
  Queue<PurchaseShopItemService>(std::move(callback), [category, idx, receipt = std::move(receipt)](auto& r) {
    r.idx = idx;
    r.category = category;
    // Read when the filler runs, so the time spent waiting behind other requests is included.
    // Compare RequestUnlockShopItem, which has to avoid exactly that.
    r.purchaseTime = CurrentGameTime();
    r.receipt = receipt;
  });
}
void NetworkManager::RequestPurchaseShopSupplyItem(int32_t idx,
                                                   Heard<ServiceType::PurchaseShopSupplyItem> callback) {
  Queue<PurchaseShopSupplyItemSevice>(std::move(callback), [idx](auto& r) {
    r.idx = idx;
    r.purchaseTime = CurrentGameTime();
  });
}
// Unlike the other two purchase functions, this one sends no purchase time.
void NetworkManager::RequestPurchaseShopPassItem(int32_t idx,
                                                 Heard<ServiceType::purchaseShopPassItem> callback,
                                                 std::string receipt) {
  Queue<PurchaseShopPassItemService>(std::move(callback), [idx, receipt = std::move(receipt)](auto& r) {
    r.idx = idx;
    r.receipt = receipt;
  });
}
// The category is needed beside idx because the same idx can occur in more than one shop category.
// The periodic variant below is addressed by day alone and sends no time.
void NetworkManager::RequestReceiveCumulativeReward(ShopCategoryType categoryType, int32_t idx,
                                                    Heard<ServiceType::ReceiveCumulativeReward> callback) {
  Queue<ReceiveCumulativeRewardService>(std::move(callback), [categoryType, idx](auto& r) {
    r.categoryType = categoryType;
    r.idx = idx;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestReceivePeriodicCumulativeReward(
    int32_t day, Heard<ServiceType::ReceivePeriodicCumulativeReward> callback) {
  Queue<ReceivePeriodicCumulativeRewardService>(std::move(callback), [day](auto& r) { r.day = day; });
}
void NetworkManager::RequestUnlockShopItem(ShopCategoryType category, int32_t idx,
                                           Heard<ServiceType::UnlockShopItem> callback) {
  // Taken once, outside both closures, so the request and the local shop data get the identical
  // start time however long the queue takes. Asked at 12:00:00 and sent at 12:00:03, both still
  // say 12:00:00. Reading the clock in the filler and again in the callback would give two
  // different starts.
  const Data::DateTime asked = CurrentGameTime();
  // The answer carries nothing: a confirmed unlock starts the offer at the time asked (the gateway
  // keeps its own clock's, a frame or so later), before the caller hears.
  auto apply = [category, idx, asked, callback = std::move(callback)](bool success) {
    // The manager is checked again because the answer arrives later and it may be gone by then. A
    // failed unlock leaves the local offer as it was.
    if (success && Verify()) {
      // The cast yields null both when no item is found and when the item is not a
      // PackageItemInfo. In either case there is no local state to set, and the caller still hears
      // the result.
      if (auto* package = dynamic_cast<Data::Shop::PackageItemInfo*>(
              Instance()->data().shop().GetItemInfo(category, idx))) {
        package->SetUnlock(true);
        package->SetStartLimitTime(asked);
      }
    }
    // Stands outside the block above so that the caller is told about failures too, and after it
    // so that a caller who reads the offer on success sees it already unlocked. The caller may
    // have passed an empty callback, and calling one would throw.
    if (callback) callback(success);
  };
  // The wrapper goes to the service in place of the caller's callback, which it now owns.
  Queue<UnlockShopItemService>(std::move(apply), [category, idx, asked](auto& r) {
    r.idx = idx;
    r.category = category;
    r.startLimitTime = asked;
  });
}
void NetworkManager::RequestRechargeEnergy(Data::EnergyRechargeType rechargeType,
                                           Heard<ServiceType::RechargeEnergy> callback) {
  Queue<RechargeEnergyService>(std::move(callback), [rechargeType](auto& r) {
    r.rechargeType = rechargeType;
    r.currentTime = CurrentGameTime();
  });
}

// The six functions from here to RequestDowngradeItem differ only in the service they name.
// LevelUpItemAll belongs with them because it still addresses a single item by its identifier,
// unlike RequestComposeItemAll, whose request gets no fields at all.
void NetworkManager::RequestEquipItem(ItemType itemType, std::string identifier,
                                      Heard<ServiceType::EquipItem> callback) {
  QueueItem<EquipItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestUnequipItem(ItemType itemType, std::string identifier,
                                        Heard<ServiceType::UnequipItem> callback) {
  QueueItem<UnequipItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestLevelUpItem(ItemType itemType, std::string identifier,
                                        Heard<ServiceType::LevelUpItem> callback) {
  QueueItem<LevelUpItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestLevelUpItemAll(ItemType itemType, std::string identifier,
                                           Heard<ServiceType::LevelUpItemAll> callback) {
  QueueItem<LevelUpItemAllService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestLevelDownItem(ItemType itemType, std::string identifier,
                                          Heard<ServiceType::LevelDownItem> callback) {
  QueueItem<LevelDownItemService>(itemType, std::move(identifier), std::move(callback));
}
void NetworkManager::RequestDowngradeItem(ItemType itemType, std::string identifier,
                                          Heard<ServiceType::DowngradeItem> callback) {
  QueueItem<DowngradeItemService>(itemType, std::move(identifier), std::move(callback));
}
// Materials come in two separate forms that are sent side by side: particular items by their
// identifiers, and a number per currency type. Either container may be empty as far as this
// function is concerned; it passes on what it gets without comparing the two.
void NetworkManager::RequestComposeItem(ItemType itemType, std::string sourceItemIdx,
                                        std::vector<std::string> materialItemIdxes,
                                        std::map<CurrencyType, int32_t> materialTypes,
                                        Heard<ServiceType::ComposeItem> callback) {
  Queue<ComposeItemService>(std::move(callback), [itemType, source = std::move(sourceItemIdx),
                                                  materials = std::move(materialItemIdxes),
                                                  types = std::move(materialTypes)](auto& r) {
    r.itemType = itemType;
    r.sourceItemIdx = source;
    r.materialIdxes = materials;
    r.materialTypes = types;
  });
}
void NetworkManager::RequestComposeItemAll(Heard<ServiceType::ComposeItemAll> callback) {
  Queue<ComposeItemAllService>(std::move(callback));
}

// The rewards are a map, so a reward type can occur only once. A caller that collected 10 and then
// 15 of one type has to pass a single entry of 25, since a second insert under the same key would
// be dropped.
void NetworkManager::RequestClearChapter(bool win, int32_t chapter, float playTime, int32_t enemyKillCount,
                                         std::map<RewardType, int32_t> rewards,
                                         Heard<ServiceType::ClearChapter> callback) {
  Queue<ClearChapterService>(std::move(callback),
                             [win, chapter, playTime, enemyKillCount, rewards = std::move(rewards)](auto& r) {
                               r.win = win;
                               r.playTime = playTime;
                               r.chapter = chapter;
                               r.enemyKillCount = enemyKillCount;
                               // This is the time of filling the request, not the moment the
                               // chapter ended. The length of the run is carried separately by
                               // playTime.
                               r.currentTime = CurrentGameTime();
                               r.rewards = rewards;
                             });
}
void NetworkManager::RequestStartChapter(int32_t rewardMultiply, Heard<ServiceType::StartChapter> callback) {
  Queue<StartChapterService>(std::move(callback), [rewardMultiply](auto& r) {
    r.rewardMultiply = rewardMultiply;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestClearChallenge(bool win, int32_t chapter, float playTime,
                                           Heard<ServiceType::ClearChallenge> callback) {
  Queue<ClearChallengeService>(std::move(callback), [win, chapter, playTime](auto& r) {
    r.win = win;
    r.playTIme = playTime;
    r.chapter = chapter;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestLevelUpDna(int32_t idx, Heard<ServiceType::LevelUpDna> callback) {
  Queue<LevelUpDnaService>(std::move(callback), [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestReceivePatrolReward(bool fastPatrol, bool adReward,
                                                Heard<ServiceType::ReceivePatrolReward> callback) {
  Queue<ReceivePatrolRewardService>(std::move(callback), [fastPatrol, adReward](auto& r) {
    r.fastPatrol = fastPatrol;
    r.adReward = adReward;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestGetPatrolRandomReward(Heard<ServiceType::GetPatrolRandomReward> callback) {
  QueueTimed<GetPatrolRandomRewardService>(std::move(callback));
}

void NetworkManager::RequestCreateNickname(std::string nickname,
                                           Heard<ServiceType::CreateNickname> callback) {
  Queue<CreateNicknameService>(std::move(callback),
                               [nickname = std::move(nickname)](auto& r) { r.nickname = nickname; });
}
void NetworkManager::RequestCreateRandomNickname(Heard<ServiceType::CreateRandomNickname> callback) {
  Queue<CreateRandomNicknameService>(std::move(callback));
}
// Sends the time along with the name, which RequestCreateNickname does not do.
void NetworkManager::RequestChangeNickname(std::string nickname,
                                           Heard<ServiceType::ChangeNickname> callback) {
  Queue<ChangeNicknameService>(std::move(callback), [nickname = std::move(nickname)](auto& r) {
    r.nickname = nickname;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestCheckNicknameDuplication(std::string nickname,
                                                     Heard<ServiceType::CheckNicknameDuplication> callback) {
  Queue<CheckNicknameDuplicationService>(
      std::move(callback), [nickname = std::move(nickname)](auto& r) { r.nickname = nickname; });
}
void NetworkManager::RequestReceiveStageReward(int32_t idx, Heard<ServiceType::ReceiveStageReward> callback) {
  Queue<ReceiveStageRewardService>(std::move(callback), [idx](auto& r) { r.idx = idx; });
}
// Queues a reset on every call and does not look at _resetPending, so avoiding a second one for
// the same day is up to the caller.
void NetworkManager::RequestResetDay(Heard<ServiceType::ResetDay> callback) {
  QueueTimed<ResetDayService>(std::move(callback));
}
void NetworkManager::RequestClearTutorial(int32_t idx) {
  // The null callback means that nobody in the game is told whether this request succeeded. The
  // service runs with an empty CallerCallback, which the request functions allow.
  Queue<ClearTutorialService>(nullptr, [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestGetTempNotice(Heard<ServiceType::GetTempNotice> callback) {
  Queue<GetTempNoticeService>(std::move(callback));
}
void NetworkManager::RequestGetNotice(Heard<ServiceType::GetNotice> callback) {
  Queue<GetNoticeService>(std::move(callback));
}
void NetworkManager::RequestRevival(GameModeType gameMode, RevivalCostType costType,
                                    Heard<ServiceType::Revival> callback) {
  Queue<RevivalService>(std::move(callback), [gameMode, costType](auto& r) {
    r.gameMode = gameMode;
    r.costType = costType;
  });
}

void NetworkManager::RequestGetMailList(Heard<ServiceType::GetMailList> callback) {
  // Doesn't go through QueueTimed, because that helper assigns a field named currentTime and this
  // request spells it differently. RequestReceiveMailItemAll has its own filler for the same
  // reason, with timeStamp.
  Queue<GetMailListService>(std::move(callback), [](auto& r) { r.curerntTime = CurrentGameTime(); });
}
void NetworkManager::RequestReceiveMailItem(std::string inDate, Data::MailType type,
                                            Heard<ServiceType::ReceiveMailItem> callback) {
  // A mail is identified by its inDate string together with its type, and both are sent unchanged.
  Queue<ReceiveMailItemService>(std::move(callback), [inDate = std::move(inDate), type](auto& r) {
    r.inDate = inDate;
    r.mailType = type;
  });
}
void NetworkManager::RequestReceiveMailItemAll(Heard<ServiceType::ReceiveMailItemmAll> callback) {
  Queue<ReceiveMailItemAllService>(std::move(callback), [](auto& r) { r.timeStamp = CurrentGameTime(); });
}
void NetworkManager::RequestDeleteNoticeItemAll(Heard<ServiceType::DeleteNoticeItemAll> callback) {
  Queue<DeleteNoticeItemAllService>(std::move(callback));
}
void NetworkManager::RequestStartEvent(EventCategory category, Heard<ServiceType::StartEvent> callback) {
  Queue<StartEventService>(std::move(callback), [category](auto& r) {
    r.category = category;
    // Here the field carries the player's first login time, not the present game time as in the
    // other requests with a currentTime. Replacing it with CurrentGameTime would change the moment
    // the event is counted from.
    r.currentTime = FirstLoginTime();
  });
}
void NetworkManager::RequestReceiveAttendanceReward(int32_t day,
                                                    Heard<ServiceType::ReceiveAttendanceReward> callback) {
  Queue<ReceiveAttendanceRewardService>(std::move(callback), [day](auto& r) {
    r.day = day;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestReceiveSevenDayMissionReward(
    int32_t idx, Heard<ServiceType::ReceiveSevenMissionReward> callback) {
  Queue<ReceiveSevenDayMissionService>(std::move(callback), [idx](auto& r) { r.idx = idx; });
}
void NetworkManager::RequestReceiveSevenMedalReward(int32_t medalGroup,
                                                    Heard<ServiceType::ReceiveSevenMedalReward> callback) {
  Queue<ReceiveSeventDayMedalService>(std::move(callback),
                                      [medalGroup](auto& r) { r.medalGroup = medalGroup; });
}
void NetworkManager::RequestReceiveGrowthFundReward(int32_t idx, Data::GrowthFundRewardType type,
                                                    Heard<ServiceType::ReceiveGrowthFundReward> callback) {
  Queue<ReceiveGrowthFundRewardService>(std::move(callback), [idx, type](auto& r) {
    r.idx = idx;
    r.rewardType = type;
  });
}
void NetworkManager::RequestReceiveChallengeReward(int32_t chapter,
                                                   Heard<ServiceType::ReceiveChallengeReward> callback) {
  Queue<ReceiveChallengeRewardService>(std::move(callback), [chapter](auto& r) {
    r.chapter = chapter;
    r.currentTime = CurrentGameTime();
  });
}
void NetworkManager::RequestRechargeGoldMineCount(Heard<ServiceType::ChargeGoldMineKey> callback) {
  Queue<RechargeGoldMineCountService>(std::move(callback));
}
void NetworkManager::RequestClearGoldMine(int32_t chapter, Heard<ServiceType::ClearGoldMine> callback) {
  Queue<ClearGoldMineService>(std::move(callback), [chapter](auto& r) { r.chapter = chapter; });
}
void NetworkManager::RequestGetSystemInfo(Heard<ServiceType::GetSystemInfo> callback) {
  Queue<GetSystemInfoService>(std::move(callback));
}
// Both strings are captured by value and copied into the request as they are, with no check for
// empty ones.
void NetworkManager::RequestSetSystemInfo(std::string deviceId, std::string inDate,
                                          Heard<ServiceType::SetSystemInfo> callback) {
  Queue<SetSystemInfoService>(std::move(callback),
                              [deviceId = std::move(deviceId), inDate = std::move(inDate)](auto& r) {
                                r.deviceId = deviceId;
                                r.inDate = inDate;
                              });
}

// Leaves itemIdx untouched, so the request keeps whatever default its struct gives that field. The
// overloads below likewise set only their own fields, and the defaults of the rest tell the forms
// apart.
void NetworkManager::RequestCheat(ItemType itemType, int32_t itemCount, Heard<ServiceType::Cheat> callback) {
  QueueCheat(std::move(callback), [itemType, itemCount](auto& r) {
    r.itemType = itemType;
    r.itemCount = itemCount;
  });
}
void NetworkManager::RequestCheat(ItemType itemType, int32_t idx, int32_t itemCount,
                                  Heard<ServiceType::Cheat> callback) {
  QueueCheat(std::move(callback), [itemType, idx, itemCount](auto& r) {
    r.itemType = itemType;
    r.itemIdx = idx;
    r.itemCount = itemCount;
  });
}
void NetworkManager::RequestCheat(std::vector<Currency> currencies, Heard<ServiceType::Cheat> callback) {
  QueueCheat(std::move(callback),
             [currencies = std::move(currencies)](auto& r) { r.currencies = currencies; });
}
void NetworkManager::RequestCheat(Currency currency, Heard<ServiceType::Cheat> callback) {
  // Wraps the single currency in a list of one, so the receiver handles one currency and several
  // in the same way.
  QueueCheat(std::move(callback), [currency](auto& r) { r.currencies = {currency}; });
}
void NetworkManager::RequestCheat(int32_t addLevel, Heard<ServiceType::Cheat> callback) {
  QueueCheat(std::move(callback), [addLevel](auto& r) { r.addLevel = addLevel; });
}

}  // namespace Ostrelvane::Network
