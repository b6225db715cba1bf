/*
 * Ties ServiceType values to their types at compile time; nothing here runs. Each entry is an
 * explicit specialization of Kind that inherits the Request, Response and Callback aliases from
 * Records. The primary Kind template is declared but not defined, so naming a type of a kind
 * without an entry is a compile error, and Bound uses the same gap to test for an entry. A new
 * specialization has to be visible before the first use of its kind, because a Bound result must
 * not change within a program.
 */
#pragma once
// One trait per request kind: the kind number, its request and response records and what its
// caller hears. The client's service and request function and the gateway's route are typed from
// it, so a record that does not belong to its kind does not compile on either side.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Item.h"
#include "data/Reward.h"
#include "network/protocol/Messages.h"

namespace Ostrelvane::Network {

// What callers hear. Reward lists and items are built only on success; a failure gives empty
// lists and no item.
using SuccessCallback = std::function<void(bool)>;
using RewardsCallback = std::function<void(bool, const std::vector<Data::Reward>&)>;
using TempNoticeCallback = std::function<void(bool isUse, const std::string& contents)>;
using ComposeCallback =
    std::function<void(bool, const Data::Item::OwnedItem*, const std::vector<Data::Reward>&)>;
using ComposeAllCallback = std::function<void(bool, const std::vector<const Data::Item::OwnedItem*>& composed,
                                              const std::vector<const Data::Item::ItemInfo*>& consumed,
                                              const std::vector<Data::Reward>&)>;
using ClearChapterCallback =
    std::function<void(bool, bool newRecord, const std::vector<Data::Reward>&, bool doubleReward)>;
using ChallengeRewardCallback =
    std::function<void(bool, int32_t obtainedCount, const std::vector<Data::Reward>&)>;
using GrowthFundCallback = std::function<void(bool, const std::optional<Data::Reward>&)>;
using SystemInfoCallback = std::function<void(bool, const SystemInfo*)>;

namespace Protocol {

// Holds type aliases only, so inheriting from it adds no data to an entry. The callback falls back
// to SuccessCallback: an entry names a third type only when its caller hears more than a bool.
template <typename TRequest, typename TResponse, typename TCallback = SuccessCallback>
struct Records {
  using Request = TRequest;
  using Response = TResponse;
  using Callback = TCallback;
};

// Only the kinds below have records; naming another one does not compile.
template <ServiceType KIND>
struct Kind;

// A kind with a trait.
template <ServiceType KIND>
concept Bound = requires {
  typename Kind<KIND>::Request;
};

// What the caller of a kind's request function hears.
template <ServiceType KIND>
using Heard = typename Kind<KIND>::Callback;

// Sign-in, account and system. Kinds 0, 6 and 7 carry the two headers only.
template <>
struct Kind<ServiceType::LoginWithToken> : Records<RequestHeader, ResponseHeader> {};
template <>
struct Kind<ServiceType::CustomLogin> : Records<RequestCustomLogin, ResponseCustomLogin> {};
template <>
struct Kind<ServiceType::CustomSignUp> : Records<RequestCustomSignUp, ResponseCustomSignUp> {};
template <>
struct Kind<ServiceType::AuthorizeFederation>
    : Records<RequestAuthorizeFederation, ResponseAuthorizeFederation> {};
template <>
struct Kind<ServiceType::GuestLogin> : Records<RequestGuestLogin, ResponseGuestLogin> {};
template <>
struct Kind<ServiceType::ChangeCustomToFederation>
    : Records<RequestChangeCustomToFederation, ResponseChangeCustomToFederation> {};
// Shares its two header records with LoginWithToken and WithdrawAccount. A kind therefore leads to
// its records, but a record type does not always lead back to one kind, so the kind has to be
// passed along.
template <>
struct Kind<ServiceType::Logout> : Records<RequestHeader, ResponseHeader> {};
template <>
struct Kind<ServiceType::WithdrawAccount> : Records<RequestHeader, ResponseHeader> {};
template <>
struct Kind<ServiceType::EnterGame> : Records<RequestEnterGame, ResponseEnterGame> {};
template <>
struct Kind<ServiceType::CreateNickname> : Records<RequestCreateNickname, ResponseCreateNickname> {};
// The caller hears only a bool, so the nickname that was made is not passed to the callback.
template <>
struct Kind<ServiceType::CreateRandomNickname>
    : Records<RequestCreateRandomNickname, ResponseCreateRandomNickname> {};
template <>
struct Kind<ServiceType::ChangeNickname> : Records<RequestChangeNickname, ResponseChangeNickname> {};
template <>
struct Kind<ServiceType::CheckNicknameDuplication>
    : Records<RequestCheckNicknameDuplication, ResponseCheckNicknameDuplication> {};
template <>
struct Kind<ServiceType::ResetDay> : Records<RequestResetDay, ResponseResetDay> {};
template <>
struct Kind<ServiceType::ClearTutorial> : Records<RequestClearTutorial, ResponseClearTutorial> {};
// The info comes as a pointer beside the success flag, so a callback has to look at the flag
// before reading through it. SetSystemInfo below reports a bool only.
template <>
struct Kind<ServiceType::GetSystemInfo>
    : Records<RequestGetSystemInfo, ResponseGetSystemInfo, SystemInfoCallback> {};
template <>
struct Kind<ServiceType::SetSystemInfo> : Records<RequestSetSystemInfo, ResponseSetSystemInfo> {};
template <>
struct Kind<ServiceType::Cheat> : Records<RequestCheat, ResponseCheat> {};

// Shop.
template <>
struct Kind<ServiceType::PurchaseShopItem>
    : Records<RequestPurchaseShopItem, ResponsePurchaseShopItem, RewardsCallback> {};
// Has the same callback as PurchaseShopItem, so ShopManager can handle both answers alike. The
// response type still has to be its own, since it selects the UpdateData specialization that
// writes the box and its confirm counts.
template <>
struct Kind<ServiceType::PurchaseShopSupplyItem>
    : Records<RequestPurchaseShopSupplyItem, ResponsePurchaseShopSupplyItem, RewardsCallback> {};
// The callback is the default one with a bool, which is why ShopManager passes an empty reward
// list on for a pass. The enumerator starts with a small p, unlike its neighbours.
template <>
struct Kind<ServiceType::purchaseShopPassItem>
    : Records<RequestPurchaseShopPassItem, ResponsePurchaseShopPassItem> {};
template <>
struct Kind<ServiceType::ReceiveCumulativeReward>
    : Records<RequestReceiveCumulativeReward, ResponseReceiveCumulativeReward, RewardsCallback> {};
// Cannot share the entry above: this response names a day, while the other one names a category,
// an idx and a receive count.
template <>
struct Kind<ServiceType::ReceivePeriodicCumulativeReward>
    : Records<RequestReceivePeriodicCumulativeReward, ResponseReceivePeriodicCumulativeReward,
              RewardsCallback> {};
template <>
struct Kind<ServiceType::UnlockShopItem> : Records<RequestUnlockShopItem, ResponseUnlockShopItem> {};

// Equipment and evolution.
template <>
struct Kind<ServiceType::EquipItem> : Records<RequestEquipItem, ResponseEquipItem> {};
template <>
struct Kind<ServiceType::UnequipItem> : Records<RequestUnequipItem, ResponseUnequipItem> {};
template <>
struct Kind<ServiceType::LevelUpItem> : Records<RequestLevelUpItem, ResponseLevelUpItem> {};
template <>
struct Kind<ServiceType::LevelUpItemAll> : Records<RequestLevelUpItemAll, ResponseLevelUpItemAll> {};
// Levelling down and downgrading hand rewards to the caller, while the two level-up kinds above
// report a bool only.
template <>
struct Kind<ServiceType::LevelDownItem>
    : Records<RequestLevelDownItem, ResponseLevelDownItem, RewardsCallback> {};
template <>
struct Kind<ServiceType::DowngradeItem>
    : Records<RequestDowngradeItem, ResponseDowngradeItem, RewardsCallback> {};
// The composed item comes as a plain pointer and is null after a failure, so the flag has to be
// tested first.
template <>
struct Kind<ServiceType::ComposeItem> : Records<RequestComposeItem, ResponseComposeItem, ComposeCallback> {};
// Both item lists hold plain pointers that the callback does not own; a caller that stores them
// depends on how long the objects behind them live.
template <>
struct Kind<ServiceType::ComposeItemAll>
    : Records<RequestComposeItemAll, ResponseComposeItemAll, ComposeAllCallback> {};
template <>
struct Kind<ServiceType::LevelUpDna> : Records<RequestLevelUpDna, ResponseLevelUpDna> {};

// Stages, modes, energy and patrol.
template <>
struct Kind<ServiceType::RechargeEnergy> : Records<RequestRechargeEnergy, ResponseRechargeEnergy> {};
// Besides the success flag the callback has newRecord before the rewards and doubleReward after
// them. All three are bools, so a callback that mixes them up still compiles.
template <>
struct Kind<ServiceType::ClearChapter>
    : Records<RequestClearChapter, ResponseClearChapter, ClearChapterCallback> {};
// The caller hears a bool only; the recharge time, the challenge count and the currency reach it
// through the data objects that UpdateData writes.
template <>
struct Kind<ServiceType::StartChapter> : Records<RequestStartChapter, ResponseStartChapter> {};
// No rewards are heard here. They have a kind of their own, ReceiveChallengeReward.
template <>
struct Kind<ServiceType::ClearChallenge> : Records<RequestClearChallenge, ResponseClearChallenge> {};
template <>
struct Kind<ServiceType::ReceivePatrolReward>
    : Records<RequestReceivePatrolReward, ResponseReceivePatrolReward, RewardsCallback> {};
template <>
struct Kind<ServiceType::GetPatrolRandomReward>
    : Records<RequestGetPatrolRandomReward, ResponseGetPatrolRandomReward, RewardsCallback> {};
template <>
struct Kind<ServiceType::ReceiveStageReward>
    : Records<RequestReceiveStageReward, ResponseReceiveStageReward, RewardsCallback> {};
template <>
struct Kind<ServiceType::Revival> : Records<RequestRevival, ResponseRevival> {};
// The obtained count stands between the flag and the rewards, so a callback written with the two
// parameters of RewardsCallback does not fit.
template <>
struct Kind<ServiceType::ReceiveChallengeReward>
    : Records<RequestReceiveChallengeReward, ResponseReceiveChallengeReward, ChallengeRewardCallback> {};
// The enumerator and the records go by different names here, so a search for one does not find the
// other.
template <>
struct Kind<ServiceType::ChargeGoldMineKey>
    : Records<RequestRechargeGoldMineCount, ResponseRechargeGoldMineCount> {};
template <>
struct Kind<ServiceType::ClearGoldMine>
    : Records<RequestClearGoldMine, ResponseClearGoldMine, RewardsCallback> {};

// Events, mail and notices.
template <>
struct Kind<ServiceType::GetTempNotice>
    : Records<RequestGetTempNotice, ResponseGetTempNotice, TempNoticeCallback> {};
// The bool heard here is not the one of GetTempNotice above, which is named isUse and comes with
// the notice's contents.
template <>
struct Kind<ServiceType::GetNotice> : Records<RequestGetNotice, ResponseGetNotice> {};
template <>
struct Kind<ServiceType::GetMailList> : Records<RequestGetMailList, ResponseGetMailList> {};
template <>
struct Kind<ServiceType::ReceiveMailItem>
    : Records<RequestReceiveMailItem, ResponseReceiveMailItem, RewardsCallback> {};
// The enumerator has a double m where the records have one; each has to be written as it is
// declared.
template <>
struct Kind<ServiceType::ReceiveMailItemmAll>
    : Records<RequestReceiveMailItemAll, ResponseReceiveMailItemAll, RewardsCallback> {};
template <>
struct Kind<ServiceType::DeleteNoticeItemAll>
    : Records<RequestDeleteNoticeItemAll, ResponseDeleteNoticeItemAll> {};
template <>
struct Kind<ServiceType::StartEvent> : Records<RequestStartEvent, ResponseStartEvent> {};
template <>
struct Kind<ServiceType::ReceiveAttendanceReward>
    : Records<RequestReceiveAttendanceReward, ResponseReceiveAttendanceReward, RewardsCallback> {};
// This claim, the attendance one above and the medal one below share a callback type but not their
// records, so the compiler still refuses a request or answer of one used for another.
template <>
struct Kind<ServiceType::ReceiveSevenMissionReward>
    : Records<RequestReceiveSevenMissionReward, ResponseReceiveSevenMissionReward, RewardsCallback> {};
template <>
struct Kind<ServiceType::ReceiveSevenMedalReward>
    : Records<RequestReceiveSevenMedalReward, ResponseReceiveSevenMedalReward, RewardsCallback> {};
// Hears at most one reward, as an optional instead of a list. It has to be tested before it is
// read, since a failure leaves it empty.
template <>
struct Kind<ServiceType::ReceiveGrowthFundReward>
    : Records<RequestReceiveGrowthFundReward, ResponseReceiveGrowthFundReward, GrowthFundCallback> {};

}  // namespace Protocol
}  // namespace Ostrelvane::Network
