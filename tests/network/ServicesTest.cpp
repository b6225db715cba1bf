/*
 * Drives the manager's request functions through its queue and services to the gateway, and checks
 * what callers, data objects and dialogs get back. A table of cases pairs each function with its
 * kind, the fields it must fill and how its answer is handled, and several tests walk that table
 * with different gateway behaviour. Gateway handlers are replaced by ones that refuse or give a
 * fixed answer, and a Probe records what the caller heard. Requests move on while the driver
 * steps, so a test sends, steps until the queue is drained and then checks. The error dialog is
 * shared by the whole run of a test and has to be closed between cases.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/Mail.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "tests/network/Fixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/MessageItem.h"
#include "ui/framework/MessagePopup.h"

namespace NetworkTest {

// A record pair of the tests' own, so that the real service template can be driven with data
// writes that leave a trace.
struct RequestTrace : Ostrelvane::Network::RequestHeader {};
// A type of its own, so that the UpdateData specialisation below serves these tests and does not
// replace the data writes of a real response.
struct ResponseTrace : Ostrelvane::Network::ResponseHeader {};
// A static inside a function, created on first use, so that both the specialisation and the tests
// reach the same list. It outlives a test, so a test clears it before recording.
std::vector<std::string>& TraceOrder() {
  static std::vector<std::string> order;
  return order;
}

}  // namespace NetworkTest

// Has to stand before the first use of Service with ResponseTrace: a specialisation must be
// declared before the template would be instantiated for that type. It touches no data and only
// notes that the data step ran.
template <>
void Ostrelvane::Network::UpdateData(const NetworkTest::ResponseTrace&, IDataManager&) {
  NetworkTest::TraceOrder().emplace_back("data");
}

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;
using Ostrelvane::UI::ButtonActionPopup;
namespace Data = Ostrelvane::Data;
// The class shares its namespace's name, so it is named through an alias.
namespace Gateway = Ostrelvane::Network::BackendServer;

// Differs from 0 and from 5300, the code for which DeleteNoticeItemAll shows no dialog, so that
// one value serves every case in the table.
constexpr int32_t REFUSED_CODE = 1234;

// The popup pointer can be null, and an existing popup can be hidden. Both count as no dialog.
bool DialogOpen() {
  const ButtonActionPopup* popup = ButtonActionPopup::ErrorPopup();
  return popup != nullptr && popup->IsShow();
}

// Gives an empty text when there is no popup or it has no message, so a comparison fails instead
// of crashing.
std::string DialogText() {
  const ButtonActionPopup* popup = ButtonActionPopup::ErrorPopup();
  return popup != nullptr && popup->_message ? popup->_message->GetText() : std::string();
}

// Confirms dialogs until none shows, as another may be open once the first is confirmed. A dialog
// that stayed open after OnOk would keep this loop running.
void CloseDialogs() {
  while (DialogOpen()) ButtonActionPopup::ErrorPopup()->OnOk();
}

// What one caller heard.
struct Probe {
  int32_t calls = 0;
  bool flag = false;  // success, or isUse for the temporary notice
  std::string text;
  bool dialogOpenAtCall = false;

  // Looks at the dialog at the moment of the call. Checked after the steps it would be open in
  // either order, and the rule that the caller hears first could not be tested.
  void Hear(bool value) {
    ++calls;
    flag = value;
    dialogOpenAtCall = DialogOpen();
  }
  // The callback holds a pointer to this probe, so the probe must stay alive and in place until
  // the request is answered.
  SuccessCallback Flag() {
    return [this](bool ok) { Hear(ok); };
  }
  // Drops the reward lines and keeps the flag. Their content has a test of its own further down.
  RewardsCallback Rewards() {
    return [this](bool ok, const std::vector<Data::Reward>&) { Hear(ok); };
  }
};

// The game time when the request function was called and when the request was filled.
struct When {
  // Read by the test just before it calls the request function.
  DateTime call;
  // Read inside the gateway's handler. It equals a time the service put in the record because no
  // game time passes between filling and handling.
  DateTime fill;
  DateTime firstLogin;
};

using FieldCheck = std::function<void(const RequestHeader&, const When&)>;

// Turns a check on one record type into a check on any request. The cast also tests the type: a
// wrong record adds a failure and returns before the typed check could touch it.
template <typename T>
FieldCheck Fields(std::function<void(const T&, const When&)> check) {
  return [check = std::move(check)](const RequestHeader& request, const When& when) {
    const auto* typed = dynamic_cast<const T*>(&request);
    if (typed == nullptr) return ADD_FAILURE() << "the request has another record type";
    check(*typed, when);
  };
}
// For records without fields worth checking. The record type is still tested, unless T is
// RequestHeader itself, which every request satisfies.
template <typename T>
FieldCheck NoFields() {
  return Fields<T>([](const T&, const When&) {});
}

// Shared by the item requests, which carry the same two fields. The identifier is kept as a bare
// pointer, so pass a string literal; the comparison with the record's string is by content.
template <typename T>
FieldCheck ItemFields(ItemType type, const char* identifier) {
  return Fields<T>([type, identifier](const T& r, const When&) {
    EXPECT_EQ(r.itemType, type);
    EXPECT_EQ(r.identifier, identifier);
  });
}

// One way to call a request function and what must follow from it. The probe is handed in at
// sending, so the same case can be sent by several tests, each with a fresh probe.
struct Case {
  const char* name;
  ServiceType kind;
  std::function<void(Probe&)> send;
  FieldCheck fields;
  bool dialog;          // a failure opens the error dialog after the caller heard
  bool local;           // the development mode answers it without the gateway
  bool listens = true;  // the caller is told the success flag
};

// Builds the table in the order name, kind, call, field check, dialog, local, and listens where it
// is not true. A new request function needs a row here to be covered by the tests that walk the
// table.
std::vector<Case> Cases() {
  using K = ServiceType;
  using NM = NetworkManager;
  // Makes a check that one time field holds the time of filling. The field is passed as a member
  // pointer because the records name it differently, such as currentTime, curerntTime and
  // timeStamp.
  const auto timed = [](auto member) {
    return [member](const auto& r, const When& w) { EXPECT_EQ(r.*member, w.fill); };
  };
  std::vector<Case> cases = {
      {"LoginWithToken", K::LoginWithToken, [](Probe& p) { NM::RequestLoginWithToken(p.Flag()); },
       NoFields<RequestHeader>(), false, false},
      {"CustomLogin", K::CustomLogin, [](Probe& p) { NM::RequestCustomLogin("ann", "pw", p.Flag()); },
       Fields<RequestCustomLogin>([](const RequestCustomLogin& r, const When&) {
         EXPECT_EQ(r.id, "ann");
         EXPECT_EQ(r.password, "pw");
       }),
       false, false},
      {"CustomSignUp", K::CustomSignUp, [](Probe& p) { NM::RequestCustomSignUp("bob", "pw2", p.Flag()); },
       Fields<RequestCustomSignUp>([](const RequestCustomSignUp& r, const When&) {
         EXPECT_EQ(r.id, "bob");
         EXPECT_EQ(r.password, "pw2");
       }),
       false, false},
      {"AuthorizeFederation", K::AuthorizeFederation,
       [](Probe& p) { NM::RequestAuthorizeFederation(LoginType::GooglePlay, "code", p.Flag()); },
       Fields<RequestAuthorizeFederation>([](const RequestAuthorizeFederation& r, const When&) {
         EXPECT_EQ(r.token, "code");
         EXPECT_EQ(r.loginType, LoginType::GooglePlay);
       }),
       true, false},
      {"GuestLogin", K::GuestLogin, [](Probe& p) { NM::RequestGuestLogin(p.Flag()); },
       NoFields<RequestGuestLogin>(), false, false},
      {"ChangeCustomToFederation", K::ChangeCustomToFederation,
       [](Probe& p) { NM::RequestChangeCustomToFederation(LoginType::Apple, "tok", p.Flag()); },
       Fields<RequestChangeCustomToFederation>([](const RequestChangeCustomToFederation& r, const When&) {
         EXPECT_EQ(r.token, "tok");
         EXPECT_EQ(r.loginType, LoginType::Apple);
       }),
       false, false},
      {"Logout", K::Logout, [](Probe& p) { NM::RequestLogout(p.Flag()); }, NoFields<RequestHeader>(), false, true},
      {"WithdrawAccount", K::WithdrawAccount, [](Probe& p) { NM::RequestWithdrawAccount(p.Flag()); },
       NoFields<RequestHeader>(), false, true},
      {"EnterGame", K::EnterGame, [](Probe& p) { NM::RequestEnterGame([](int32_t) {}, p.Flag()); },
       Fields<RequestEnterGame>([](const RequestEnterGame& r, const When&) { EXPECT_TRUE(r.progressCallback); }),
       false, true},
      {"PurchaseShopItem", K::PurchaseShopItem,
       [](Probe& p) { NM::RequestPurchaseShopItem(ShopCategoryType::Gold, 3, p.Rewards()); },
       Fields<RequestPurchaseShopItem>([](const RequestPurchaseShopItem& r, const When& w) {
         EXPECT_EQ(r.idx, 3);
         EXPECT_EQ(r.category, ShopCategoryType::Gold);
         EXPECT_EQ(r.purchaseTime, w.fill);
       }),
       true, true},
      {"PurchaseShopSupplyItem", K::PurchaseShopSupplyItem,
       [](Probe& p) { NM::RequestPurchaseShopSupplyItem(4, p.Rewards()); },
       Fields<RequestPurchaseShopSupplyItem>([](const RequestPurchaseShopSupplyItem& r, const When& w) {
         EXPECT_EQ(r.idx, 4);
         // The request function has no argument for this field, so it must arrive as zero.
         EXPECT_EQ(r.gachaCount, 0);
         EXPECT_EQ(r.purchaseTime, w.fill);
       }),
       true, true},
      {"PurchaseShopPassItem", K::purchaseShopPassItem,
       [](Probe& p) { NM::RequestPurchaseShopPassItem(5, p.Flag()); },
       Fields<RequestPurchaseShopPassItem>([](const RequestPurchaseShopPassItem& r, const When&) {
         EXPECT_EQ(r.idx, 5);
       }),
       true, true},
      {"ReceiveCumulativeReward", K::ReceiveCumulativeReward,
       [](Probe& p) { NM::RequestReceiveCumulativeReward(ShopCategoryType::MonthlyPackage, 6, p.Rewards()); },
       Fields<RequestReceiveCumulativeReward>([](const RequestReceiveCumulativeReward& r, const When& w) {
         EXPECT_EQ(r.categoryType, ShopCategoryType::MonthlyPackage);
         EXPECT_EQ(r.idx, 6);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"ReceivePeriodicCumulativeReward", K::ReceivePeriodicCumulativeReward,
       [](Probe& p) { NM::RequestReceivePeriodicCumulativeReward(7, p.Rewards()); },
       Fields<RequestReceivePeriodicCumulativeReward>(
           [](const RequestReceivePeriodicCumulativeReward& r, const When&) { EXPECT_EQ(r.day, 7); }),
       true, true},
      {"UnlockShopItem", K::UnlockShopItem,
       [](Probe& p) { NM::RequestUnlockShopItem(ShopCategoryType::ChapterPackage, 8, p.Flag()); },
       Fields<RequestUnlockShopItem>([](const RequestUnlockShopItem& r, const When& w) {
         EXPECT_EQ(r.idx, 8);
         EXPECT_EQ(r.category, ShopCategoryType::ChapterPackage);
         EXPECT_EQ(r.startLimitTime, w.call) << "the time of asking, not of sending";
         EXPECT_LT(r.startLimitTime, w.fill);
       }),
       false, true},
      {"RechargeEnergy", K::RechargeEnergy,
       [](Probe& p) { NM::RequestRechargeEnergy(Data::EnergyRechargeType::Ad, p.Flag()); },
       Fields<RequestRechargeEnergy>([](const RequestRechargeEnergy& r, const When& w) {
         EXPECT_EQ(r.rechargeType, Data::EnergyRechargeType::Ad);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"EquipItem", K::EquipItem, [](Probe& p) { NM::RequestEquipItem(ItemType::Weapon, "w1", p.Flag()); },
       ItemFields<RequestEquipItem>(ItemType::Weapon, "w1"), true, true},
      {"UnequipItem", K::UnequipItem, [](Probe& p) { NM::RequestUnequipItem(ItemType::Armor, "a1", p.Flag()); },
       ItemFields<RequestUnequipItem>(ItemType::Armor, "a1"), true, true},
      {"LevelUpItem", K::LevelUpItem, [](Probe& p) { NM::RequestLevelUpItem(ItemType::Belt, "b1", p.Flag()); },
       ItemFields<RequestLevelUpItem>(ItemType::Belt, "b1"), true, true},
      {"LevelUpItemAll", K::LevelUpItemAll,
       [](Probe& p) { NM::RequestLevelUpItemAll(ItemType::Glove, "g1", p.Flag()); },
       ItemFields<RequestLevelUpItemAll>(ItemType::Glove, "g1"), true, true},
      {"LevelDownItem", K::LevelDownItem,
       [](Probe& p) { NM::RequestLevelDownItem(ItemType::Boots, "s1", p.Rewards()); },
       ItemFields<RequestLevelDownItem>(ItemType::Boots, "s1"), true, true},
      {"DowngradeItem", K::DowngradeItem,
       [](Probe& p) { NM::RequestDowngradeItem(ItemType::Amulet, "m1", p.Rewards()); },
       ItemFields<RequestDowngradeItem>(ItemType::Amulet, "m1"), true, true},
      {"ComposeItem", K::ComposeItem,
       [](Probe& p) {
         NM::RequestComposeItem(ItemType::Weapon, "src", {"m1", "m2"}, {{CurrencyType::Gold, 9}},
                                [&p](bool ok, const Data::Item::OwnedItem*, const std::vector<Data::Reward>&) {
                                  // The caller gets an item and reward lines as well, but this
                                  // table looks at the flag alone.
                                  p.Hear(ok);
                                });
       },
       Fields<RequestComposeItem>([](const RequestComposeItem& r, const When&) {
         EXPECT_EQ(r.itemType, ItemType::Weapon);
         EXPECT_EQ(r.sourceItemIdx, "src");
         // The outer parentheses are needed: without them the preprocessor would split the macro's
         // arguments at the comma inside the braces.
         EXPECT_EQ(r.materialIdxes, (std::vector<std::string>{"m1", "m2"}));
         EXPECT_EQ(r.materialTypes, (std::map<CurrencyType, int32_t>{{CurrencyType::Gold, 9}}));
       }),
       true, true},
      {"ComposeItemAll", K::ComposeItemAll,
       [](Probe& p) {
         NM::RequestComposeItemAll([&p](bool ok, const auto&, const auto&, const auto&) { p.Hear(ok); });
       },
       NoFields<RequestComposeItemAll>(), true, true},
      {"ClearChapter", K::ClearChapter,
       [](Probe& p) {
         // The arguments all differ in value, so two numbers passed in the wrong order would show
         // up in the field checks.
         NM::RequestClearChapter(true, 2, 95.5f, 40, {{RewardType::REWARD_GOLD, 120}},
                                 [&p](bool ok, bool, const std::vector<Data::Reward>&, bool) { p.Hear(ok); });
       },
       Fields<RequestClearChapter>([](const RequestClearChapter& r, const When& w) {
         EXPECT_TRUE(r.win);
         EXPECT_EQ(r.chapter, 2);
         EXPECT_FLOAT_EQ(r.playTime, 95.5f);
         EXPECT_EQ(r.enemyKillCount, 40);
         EXPECT_EQ(r.rewards, (std::map<RewardType, int32_t>{{RewardType::REWARD_GOLD, 120}}));
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"StartChapter", K::StartChapter, [](Probe& p) { NM::RequestStartChapter(2, p.Flag()); },
       Fields<RequestStartChapter>([](const RequestStartChapter& r, const When& w) {
         EXPECT_EQ(r.rewardMultiply, 2);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"ClearChallenge", K::ClearChallenge, [](Probe& p) { NM::RequestClearChallenge(true, 3, 61.0f, p.Flag()); },
       Fields<RequestClearChallenge>([](const RequestClearChallenge& r, const When& w) {
         EXPECT_TRUE(r.win);
         EXPECT_EQ(r.chapter, 3);
         EXPECT_FLOAT_EQ(r.playTIme, 61.0f);
         // Unlike the chapter request, this function takes no kill count, so the field must stay
         // zero.
         EXPECT_EQ(r.enemyKillCount, 0);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"LevelUpDna", K::LevelUpDna, [](Probe& p) { NM::RequestLevelUpDna(11, p.Flag()); },
       Fields<RequestLevelUpDna>([](const RequestLevelUpDna& r, const When&) { EXPECT_EQ(r.idx, 11); }), true,
       true},
      {"ReceivePatrolReward", K::ReceivePatrolReward,
       [](Probe& p) { NM::RequestReceivePatrolReward(true, false, p.Rewards()); },
       Fields<RequestReceivePatrolReward>([](const RequestReceivePatrolReward& r, const When& w) {
         // One true and one false, so that swapped flags would be noticed.
         EXPECT_TRUE(r.fastPatrol);
         EXPECT_FALSE(r.adReward);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"GetPatrolRandomReward", K::GetPatrolRandomReward,
       [](Probe& p) { NM::RequestGetPatrolRandomReward(p.Rewards()); },
       Fields<RequestGetPatrolRandomReward>(timed(&RequestGetPatrolRandomReward::currentTime)), true, true},
      {"CreateNickname", K::CreateNickname, [](Probe& p) { NM::RequestCreateNickname("Neo", p.Flag()); },
       Fields<RequestCreateNickname>(
           [](const RequestCreateNickname& r, const When&) { EXPECT_EQ(r.nickname, "Neo"); }),
       false, true},
      {"CreateRandomNickname", K::CreateRandomNickname,
       [](Probe& p) { NM::RequestCreateRandomNickname(p.Flag()); }, NoFields<RequestCreateRandomNickname>(),
       false, false},
      {"ChangeNickname", K::ChangeNickname, [](Probe& p) { NM::RequestChangeNickname("Trin", p.Flag()); },
       Fields<RequestChangeNickname>([](const RequestChangeNickname& r, const When& w) {
         EXPECT_EQ(r.nickname, "Trin");
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"CheckNicknameDuplication", K::CheckNicknameDuplication,
       [](Probe& p) { NM::RequestCheckNicknameDuplication("Dup", p.Flag()); },
       Fields<RequestCheckNicknameDuplication>(
           [](const RequestCheckNicknameDuplication& r, const When&) { EXPECT_EQ(r.nickname, "Dup"); }),
       false, true},
      {"ReceiveStageReward", K::ReceiveStageReward, [](Probe& p) { NM::RequestReceiveStageReward(12, p.Rewards()); },
       Fields<RequestReceiveStageReward>([](const RequestReceiveStageReward& r, const When&) { EXPECT_EQ(r.idx, 12); }),
       true, true},
      {"ResetDay", K::ResetDay, [](Probe& p) { NM::RequestResetDay(p.Flag()); },
       Fields<RequestResetDay>(timed(&RequestResetDay::currentTime)), false, true},
      {"ClearTutorial", K::ClearTutorial, [](Probe&) { NM::RequestClearTutorial(13); },
       Fields<RequestClearTutorial>([](const RequestClearTutorial& r, const When&) { EXPECT_EQ(r.idx, 13); }), false,
       true, false},
      {"GetTempNotice", K::GetTempNotice,
       [](Probe& p) {
         // This callback has no success flag. Its first argument says whether the notice is in
         // use, so the probe's flag has another meaning for this case and the tests treat the kind
         // apart.
         NM::RequestGetTempNotice([&p](bool isUse, const std::string& contents) {
           p.Hear(isUse);
           p.text = contents;
         });
       },
       NoFields<RequestGetTempNotice>(), false, true},
      {"GetNotice", K::GetNotice, [](Probe& p) { NM::RequestGetNotice(p.Flag()); }, NoFields<RequestGetNotice>(),
       false, true},
      {"Revival", K::Revival,
       [](Probe& p) { NM::RequestRevival(GameModeType::GoldMine, RevivalCostType::Gem, p.Flag()); },
       Fields<RequestRevival>([](const RequestRevival& r, const When&) {
         EXPECT_EQ(r.gameMode, GameModeType::GoldMine);
         EXPECT_EQ(r.costType, RevivalCostType::Gem);
       }),
       true, true},
      {"GetMailList", K::GetMailList, [](Probe& p) { NM::RequestGetMailList(p.Flag()); },
       Fields<RequestGetMailList>(timed(&RequestGetMailList::curerntTime)), true, true},
      {"ReceiveMailItem", K::ReceiveMailItem,
       [](Probe& p) { NM::RequestReceiveMailItem("mail-1", Data::MailType::Coupon, p.Rewards()); },
       Fields<RequestReceiveMailItem>([](const RequestReceiveMailItem& r, const When&) {
         EXPECT_EQ(r.inDate, "mail-1");
         EXPECT_EQ(r.mailType, Data::MailType::Coupon);
       }),
       true, true},
      {"ReceiveMailItemAll", K::ReceiveMailItemmAll, [](Probe& p) { NM::RequestReceiveMailItemAll(p.Rewards()); },
       Fields<RequestReceiveMailItemAll>(timed(&RequestReceiveMailItemAll::timeStamp)), true, false},
      {"DeleteNoticeItemAll", K::DeleteNoticeItemAll, [](Probe& p) { NM::RequestDeleteNoticeItemAll(p.Flag()); },
       NoFields<RequestDeleteNoticeItemAll>(), true, true},
      {"StartEvent", K::StartEvent, [](Probe& p) { NM::RequestStartEvent(EventCategory::SevenDayMission, p.Flag()); },
       Fields<RequestStartEvent>([](const RequestStartEvent& r, const When& w) {
         EXPECT_EQ(r.category, EventCategory::SevenDayMission);
         EXPECT_EQ(r.currentTime, w.firstLogin) << "the first-login time, not the game time";
       }),
       false, true},
      {"ReceiveAttendanceReward", K::ReceiveAttendanceReward,
       [](Probe& p) { NM::RequestReceiveAttendanceReward(3, p.Rewards()); },
       Fields<RequestReceiveAttendanceReward>([](const RequestReceiveAttendanceReward& r, const When& w) {
         EXPECT_EQ(r.day, 3);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"ReceiveSevenDayMissionReward", K::ReceiveSevenMissionReward,
       [](Probe& p) { NM::RequestReceiveSevenDayMissionReward(14, p.Rewards()); },
       Fields<RequestReceiveSevenMissionReward>(
           [](const RequestReceiveSevenMissionReward& r, const When&) { EXPECT_EQ(r.idx, 14); }),
       true, true},
      {"ReceiveSevenMedalReward", K::ReceiveSevenMedalReward,
       [](Probe& p) { NM::RequestReceiveSevenMedalReward(2, p.Rewards()); },
       Fields<RequestReceiveSevenMedalReward>(
           [](const RequestReceiveSevenMedalReward& r, const When&) { EXPECT_EQ(r.medalGroup, 2); }),
       true, true},
      {"ReceiveGrowthFundReward", K::ReceiveGrowthFundReward,
       [](Probe& p) {
         NM::RequestReceiveGrowthFundReward(15, Data::GrowthFundRewardType::Paid,
                                            [&p](bool ok, const std::optional<Data::Reward>&) { p.Hear(ok); });
       },
       Fields<RequestReceiveGrowthFundReward>([](const RequestReceiveGrowthFundReward& r, const When&) {
         EXPECT_EQ(r.idx, 15);
         EXPECT_EQ(r.rewardType, Data::GrowthFundRewardType::Paid);
       }),
       true, true},
      {"ReceiveChallengeReward", K::ReceiveChallengeReward,
       [](Probe& p) {
         NM::RequestReceiveChallengeReward(4, [&p](bool ok, int32_t, const std::vector<Data::Reward>&) { p.Hear(ok); });
       },
       Fields<RequestReceiveChallengeReward>([](const RequestReceiveChallengeReward& r, const When& w) {
         EXPECT_EQ(r.chapter, 4);
         EXPECT_EQ(r.currentTime, w.fill);
       }),
       true, true},
      {"RechargeGoldMineCount", K::ChargeGoldMineKey, [](Probe& p) { NM::RequestRechargeGoldMineCount(p.Flag()); },
       NoFields<RequestRechargeGoldMineCount>(), true, true},
      {"ClearGoldMine", K::ClearGoldMine, [](Probe& p) { NM::RequestClearGoldMine(5, p.Rewards()); },
       Fields<RequestClearGoldMine>([](const RequestClearGoldMine& r, const When&) { EXPECT_EQ(r.chapter, 5); }), true,
       true},
      {"GetSystemInfo", K::GetSystemInfo,
       [](Probe& p) { NM::RequestGetSystemInfo([&p](bool ok, const SystemInfo*) { p.Hear(ok); }); },
       NoFields<RequestGetSystemInfo>(), false, false},
      {"SetSystemInfo", K::SetSystemInfo, [](Probe& p) { NM::RequestSetSystemInfo("device", "row-1", p.Flag()); },
       Fields<RequestSetSystemInfo>([](const RequestSetSystemInfo& r, const When&) {
         // Two different texts, so that a mix-up of device and row id fails.
         EXPECT_EQ(r.deviceId, "device");
         EXPECT_EQ(r.inDate, "row-1");
       }),
       false, false},
  };
  // The debug grant's five forms: the fields a form does not set stay zero.
  struct CheatForm {
    const char* name;
    std::function<void(Probe&)> send;
    // From here on, the values the sent record must hold. A form that grants an item expects no
    // currencies, and a form that grants currencies expects ItemType::None and zeros.
    std::vector<Currency> currencies;
    ItemType itemType;
    int32_t itemCount;
    int32_t itemIdx;
    int32_t addLevel;
  };
  // Serves both as the argument and as the expectation. The sending lambda copies it, because the
  // returned cases outlive this local.
  const std::vector<Currency> two = {Currency(CurrencyType::Gold, 500), Currency(CurrencyType::Gem, 7)};
  const std::vector<CheatForm> cheats = {
      {"Cheat(type, count)",
       [](Probe& p) { NM::RequestCheat(ItemType::Boots, 3, p.Flag()); },
       {},
       ItemType::Boots,
       3,
       0,
       0},
      {"Cheat(type, idx, count)",
       [](Probe& p) { NM::RequestCheat(ItemType::Glove, 21, 2, p.Flag()); },
       {},
       ItemType::Glove,
       2,
       21,
       0},
      {"Cheat(currencies)", [two](Probe& p) { NM::RequestCheat(two, p.Flag()); }, two, ItemType::None, 0, 0,
       0},
      {"Cheat(currency)",
       [](Probe& p) { NM::RequestCheat(Currency(CurrencyType::Energy, 30), p.Flag()); },
       {Currency(CurrencyType::Energy, 30)},
       ItemType::None,
       0,
       0,
       0},
      {"Cheat(level)", [](Probe& p) { NM::RequestCheat(9, p.Flag()); }, {}, ItemType::None, 0, 0, 9},
  };
  // Adds one case for each form, all of the Cheat kind. The check captures the form by value,
  // since the cheats list is gone once the cases are returned.
  for (const CheatForm& c : cheats) {
    cases.push_back({c.name, K::Cheat, c.send, Fields<RequestCheat>([c](const RequestCheat& r, const When&) {
                       // Fatal for this check, because the loop below indexes both lists by the
                       // expected size.
                       ASSERT_EQ(r.currencies.size(), c.currencies.size());
                       for (size_t i = 0; i < c.currencies.size(); ++i) {
                         // Compared by type and value, the two things a currency holds for this
                         // test.
                         EXPECT_EQ(r.currencies[i].type(), c.currencies[i].type());
                         EXPECT_EQ(r.currencies[i].value(), c.currencies[i].value());
                       }
                       EXPECT_EQ(r.itemType, c.itemType);
                       EXPECT_EQ(r.itemCount, c.itemCount);
                       EXPECT_EQ(r.itemIdx, c.itemIdx);
                       EXPECT_EQ(r.addLevel, c.addLevel);
                     }),
                     true, false});  // the grant always reaches the gateway
  }
  return cases;
}

class ServicesTest : public NetworkFixture {
 protected:
  // In the title scene the manager does not poll the temporary notice, so the queue holds only
  // what a test sends.
  void StartInTitle(bool simulation) {
    Engine::SceneManager::Register("Title", [](Engine::Scene&) {});
    // Loaded before Start, so that the manager finds itself in the title scene from its first
    // step.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Title"));
    Start(simulation);
    driver->Step();  // the server time's answer
  }

  // Routes a kind to a handler that records what reached the gateway and refuses it.
  void Refuse(ServiceType kind, int32_t code, std::function<void(const RequestHeader&)> seen) {
    // The handler shows the request to seen and then answers in the same call. Whatever seen
    // captures by reference must live until the last request of that kind has been handled.
    // Routing a kind again replaces its handler, which the five Cheat cases rely on.
    manager->server()->Route(
        kind, [code, seen = std::move(seen)](Gateway::BackendServer&, const RequestHeader& request,
                                             const ResponseCallback& answer) {
          seen(request);
          auto response = std::make_shared<ResponseHeader>();
          response->errorCode = code;
          response->message = "refused";
          answer(response);
        });
  }

  // Both counts must be zero: a request can have left the queue and still wait for its answer.
  bool Drained() const { return manager->QueuedCount() == 0 && manager->WaitingCount() == 0; }
};

// Each request function in turn, answered with a refusal: its kind and fields reach the gateway,
// the caller hears once and before the dialog, the dialog follows unless the kind is exempt, and
// the queue moves on.
TEST_F(ServicesTest, EveryRequestFunctionFillsItsKindAndFieldsAndHearsItsRefusalOnce) {
  StartInTitle(false);
  bool signedIn = false;
  // Sign in against the real backend before any handler is replaced. The GuestLogin kind is among
  // those refused below.
  Backend().GuestLogin([&](const Backend::Result& r) { signedIn = r.IsSuccess(); });
  driver->Step(2);
  ASSERT_TRUE(signedIn);
  When when;
  when.firstLogin = manager->GetFirstLoginTime();
  // The StartEvent case compares its time with this one. An unset time here would let an unset
  // field pass as correct.
  ASSERT_NE(when.firstLogin, Data::NEVER);

  // Runs the cases one after another, each from an empty queue and a closed dialog. The trace adds
  // the case's name to any failure inside the shared checks.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    int32_t reached = 0;
    Refuse(c.kind, REFUSED_CODE, [&](const RequestHeader& request) {
      ++reached;
      // The kind is checked in the handler, where the record arrives, and not at the caller.
      EXPECT_EQ(request.type, c.kind);
      // Taken before the field check runs, since that check compares the record's time with it.
      when.fill = manager->GetCurrentTime();
      c.fields(request, when);
    });
    Probe probe;
    // Taken before sending. The UnlockShopItem case needs this to be earlier than the time of
    // filling, so the service must fill its record in a later step than the call.
    when.call = manager->GetCurrentTime();
    c.send(probe);
    // The limit of 10 steps turns a request that never completes into a failure here. It is fatal
    // because the next case would start behind a blocked queue.
    ASSERT_TRUE(driver->StepUntil([&] { return Drained(); }, 10));
    EXPECT_EQ(reached, 1);
    // Exactly one call for a listening caller. ClearTutorial takes no callback, so its probe must
    // stay at zero.
    EXPECT_EQ(probe.calls, c.listens ? 1 : 0);
    if (c.listens) {
      EXPECT_FALSE(probe.flag);
    }
    EXPECT_FALSE(probe.dialogOpenAtCall) << "the caller hears before the dialog opens";
    // Checked in both directions: a kind that is exempt must leave the dialog closed.
    EXPECT_EQ(DialogOpen(), c.dialog);
    if (c.dialog) {
      EXPECT_EQ(DialogText(), "refused");
    }
    // A dialog left open would make the next case read it as its own, both at the call and
    // afterwards.
    CloseDialogs();
  }
}

TEST_F(ServicesTest, DeleteNoticeItemAllOpensNoDialogWhenThereWasNoNoticeMail) {
  StartInTitle(false);
  // Two neighbouring codes, to show that the exemption belongs to 5300 alone and not to the kind.
  // The caller hears once in both cases.
  for (const int32_t code : {5300, 5301}) {
    Refuse(ServiceType::DeleteNoticeItemAll, code, [](const RequestHeader&) {});
    Probe probe;
    NetworkManager::RequestDeleteNoticeItemAll(probe.Flag());
    driver->Step(2);
    EXPECT_EQ(probe.calls, 1) << code;
    EXPECT_EQ(DialogOpen(), code != 5300) << code;
    CloseDialogs();
  }
}

// A refused first nickname is a toast; a refused change of nickname is the dialog.
TEST_F(ServicesTest, RefusedFirstNicknameIsAToastNotTheDialog) {
  StartInTitle(false);
  // Collects the texts of the toasts now showing. It gives an empty list when no popup exists, and
  // passes over released and inactive entries, so old messages do not count.
  const auto toasts = [] {
    std::vector<std::string> out;
    auto* popup = Engine::Runtime::Current()->FindObjectOfType<Ostrelvane::UI::MessagePopup>();
    if (popup == nullptr) return out;
    for (const auto& ref : popup->messages) {
      const auto* item = ref.Get();
      if (item != nullptr && item->GetGameObject().ActiveSelf()) out.push_back(item->message->GetText());
    }
    return out;
  };
  // Both kinds get the same code and text, so the difference in how they are shown can come only
  // from the kind.
  Refuse(ServiceType::CreateNickname, REFUSED_CODE, [](const RequestHeader&) {});
  Refuse(ServiceType::ChangeNickname, REFUSED_CODE, [](const RequestHeader&) {});
  Probe first;
  NetworkManager::RequestCreateNickname("Neo", first.Flag());
  driver->Step(2);
  EXPECT_EQ(first.calls, 1);
  EXPECT_FALSE(DialogOpen());
  EXPECT_EQ(toasts(), std::vector<std::string>{"refused"});

  Probe change;
  NetworkManager::RequestChangeNickname("Neo", change.Flag());
  driver->Step(2);
  EXPECT_EQ(change.calls, 1);
  EXPECT_TRUE(DialogOpen());
  // The first toast is still showing at this point. A list with a single entry therefore means
  // that the refused change added none.
  EXPECT_EQ(toasts(), std::vector<std::string>{"refused"}) << "no second toast";
  CloseDialogs();
}

// The development mode answers success at once but for the kinds that still go to the gateway.
TEST_F(ServicesTest, DevelopmentModeAnswersLocallyButForTheGatewayKinds) {
  StartInTitle(true);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    int32_t reached = 0;
    // Routed for local kinds too, so that a request which wrongly went to the gateway would be
    // counted instead of going unnoticed.
    Refuse(c.kind, REFUSED_CODE, [&](const RequestHeader&) { ++reached; });
    Probe probe;
    c.send(probe);
    driver->Step(2);
    EXPECT_TRUE(Drained());
    // A local kind must not reach the handler at all; a gateway kind must reach it once.
    EXPECT_EQ(reached, c.local ? 0 : 1);
    EXPECT_EQ(probe.calls, c.listens ? 1 : 0);
    // The temporary notice's local answer is (false, "test").
    if (c.kind == ServiceType::GetTempNotice) {
      EXPECT_EQ(probe.text, "test");
    } else if (c.listens) {
      // The local answer is success and the gateway's is a refusal, so the flag must equal
      // c.local. A caller of EquipItem hears true, a caller of GuestLogin hears false.
      EXPECT_EQ(probe.flag, c.local);
    }
    // The gateway kinds are refused in this mode as well and may have opened the dialog.
    CloseDialogs();
  }
}

TEST_F(ServicesTest, LocalDeleteAnswerListsTheReceivedNoticeMails) {
  StartInTitle(true);
  // Sets just the three fields that matter for the selection: the id, the type and whether the
  // reward was taken.
  const auto mail = [](const char* inDate, Data::MailType type, bool rewarded) {
    Data::Mail::MailInfo info;
    info.inDate = inDate;
    info.type = type;
    info.rewarded = rewarded;
    return info;
  };
  const RequestDeleteNoticeItemAll request;
  // Calls the local answer directly, without queue or driver. With no mails in the data it must
  // still be a success, with an empty list.
  auto none = TestResponse<RequestDeleteNoticeItemAll, ResponseDeleteNoticeItemAll>(request);
  ASSERT_TRUE(none && none->success);
  EXPECT_TRUE(none->deleteMails.empty());
  manager->data().mail().SetMails(
      {mail("n-read", Data::MailType::Notice, true), mail("n-new", Data::MailType::Notice, false),
       mail("admin", Data::MailType::Admin, true), mail("n2", Data::MailType::Notice, true)});
  // Of the four mails, n-new is dropped because it was not received and admin because of its type.
  // That leaves n-read and n2, in the order of the mail list.
  auto some = TestResponse<RequestDeleteNoticeItemAll, ResponseDeleteNoticeItemAll>(request);
  EXPECT_EQ(some->deleteMails, (std::vector<std::string>{"n-read", "n2"}));
}

// Data objects first, then the caller, then the dialog, and completion last.
TEST_F(ServicesTest, AnAnswerWritesDataThenTellsTheCallerThenOpensTheDialogThenCompletes) {
  StartInTitle(false);
  // Kind 40's client side over the trace records.
  struct TraceKind : Kind<ServiceType::GetNotice> {
    using Request = RequestTrace;
    using Response = ResponseTrace;
  };
  using TraceService = Service<TraceKind>;
  // Refused, because a success would open no dialog and leave that step of the order untested.
  Refuse(ServiceType::GetNotice, REFUSED_CODE, [](const RequestHeader&) {});
  TraceOrder().clear();
  // Declared before it is created, so that the callback can ask the service whether it is
  // complete. It is captured by reference; a copy held in the callback would make the service own
  // itself.
  std::shared_ptr<TraceService> service;
  service = std::make_shared<TraceService>(nullptr, [&](bool ok) {
    TraceOrder().emplace_back(ok ? "caller true" : "caller false");
    // This entry and the next appear only when the order is broken. An expected list of exactly
    // two entries thus also proves that the dialog was closed and the service incomplete during
    // the call.
    if (DialogOpen()) TraceOrder().emplace_back("dialog already open");
    if (service->complete()) TraceOrder().emplace_back("already complete");
  });
  service->SendQueue();
  driver->Step();
  // The data entry comes first, so a caller that reads the data objects in its callback finds them
  // written, even for a refused answer.
  EXPECT_EQ(TraceOrder(), (std::vector<std::string>{"data", "caller false"}));
  EXPECT_TRUE(DialogOpen());
  EXPECT_TRUE(service->complete());

  // A caller without a callback still gets the data written and the dialog.
  CloseDialogs();
  TraceOrder().clear();
  // The test keeps no pointer to this service. The answer can arrive only if sending keeps the
  // service alive until it is done.
  std::make_shared<TraceService>(nullptr, nullptr)->SendQueue();
  driver->Step(3);
  // No entry for a caller, and the null callback must not be called.
  EXPECT_EQ(TraceOrder(), (std::vector<std::string>{"data"}));
  EXPECT_TRUE(DialogOpen());
  CloseDialogs();
}

// What a caller with rewards was told. The count is kept so that a second call would show.
struct Heard {
  int32_t calls = 0;
  bool success = false;
  std::vector<Data::Reward> rewards;
};

// Turns rewards into tuples, which can be compared and listed as plain values. The order of the
// lines is kept, and each reads as type, idx, count.
std::vector<std::tuple<RewardType, int32_t, BigInteger>> Lines(const std::vector<Data::Reward>& rewards) {
  std::vector<std::tuple<RewardType, int32_t, BigInteger>> lines;
  lines.reserve(rewards.size());
  for (const Data::Reward& r : rewards) lines.emplace_back(r.type, r.idx, r.count);
  return lines;
}

// What the callers hear from answers that carry something: the reward lines in each kind's shape,
// the kind's own values, and nothing from a refused answer.
TEST_F(ServicesTest, CallersHearTheirAnswersInTheirKindsShape) {
  StartInTitle(false);
  // One piece of equipment and one other reward, because the kinds below shape the two
  // differently. Both have an idx and a count, so a dropped value can be seen.
  const Rewards lines = {Reward(7, RewardType::REWARD_WEAPON, 5), Reward(3, RewardType::REWARD_GEM, 20)};
  // Routes a kind to an answer made in advance. The handler shares ownership of the response, so
  // it stays valid after the local pointer is gone, and changes made to it before the answer still
  // reach the caller.
  const auto answer = [this](ServiceType kind, const std::shared_ptr<ResponseHeader>& response) {
    manager->server()->Route(kind, [response](Gateway::BackendServer&, const RequestHeader&,
                                              const ResponseCallback& callback) { callback(response); });
  };
  // Works for any response type that has success and rewards. It fills the object the pointer
  // refers to and returns the same pointer, so more fields can be set afterwards.
  const auto rewarded = [&](auto response, bool success = true) {
    response->success = success;
    response->rewards = lines;
    return response;
  };
  Heard shop, stage, attendance, refused, chapter, challenge;
  bool newRecord = false, doubleReward = false;
  // Starts at -1, so that the 3 checked below can come only from the callback.
  int32_t obtained = -1;
  answer(ServiceType::PurchaseShopItem, rewarded(std::make_shared<ResponsePurchaseShopItem>()));
  NetworkManager::RequestPurchaseShopItem(ShopCategoryType::Gem, 1, [&](bool ok, const auto& r) {
    // Replaces the whole record at once while carrying the call count on, so a repeated answer
    // would give 2.
    shop = {shop.calls + 1, ok, r};
  });
  answer(ServiceType::ReceiveStageReward, rewarded(std::make_shared<ResponseReceiveStageReward>()));
  NetworkManager::RequestReceiveStageReward(1, [&](bool ok, const auto& r) {
    stage = {stage.calls + 1, ok, r};
  });
  answer(ServiceType::ReceiveAttendanceReward, rewarded(std::make_shared<ResponseReceiveAttendanceReward>()));
  NetworkManager::RequestReceiveAttendanceReward(1, [&](bool ok, const auto& r) {
    attendance = {attendance.calls + 1, ok, r};
  });
  // Refused although it still carries both reward lines. The caller must get an empty list, so the
  // service has to look at success before it passes rewards on.
  answer(ServiceType::ReceiveMailItem, rewarded(std::make_shared<ResponseReceiveMailItem>(), false));
  NetworkManager::RequestReceiveMailItem("m", Data::MailType::Admin, [&](bool ok, const auto& r) {
    refused = {refused.calls + 1, ok, r};
  });
  auto cleared = rewarded(std::make_shared<ResponseClearChapter>());
  cleared->newRecord = true;
  cleared->doubleReward = true;
  answer(ServiceType::ClearChapter, cleared);
  NetworkManager::RequestClearChapter(true, 1, 10, 1, {},
                                      [&](bool ok, bool record, const auto& r, bool twice) {
                                        chapter = {chapter.calls + 1, ok, r};
                                        newRecord = record;
                                        doubleReward = twice;
                                      });
  auto challengeAnswer = rewarded(std::make_shared<ResponseReceiveChallengeReward>());
  // A value beside the rewards, which this callback gets as its own argument.
  challengeAnswer->obatinedCount = 3;
  answer(ServiceType::ReceiveChallengeReward, challengeAnswer);
  NetworkManager::RequestReceiveChallengeReward(1, [&](bool ok, int32_t count, const auto& r) {
    challenge = {challenge.calls + 1, ok, r};
    obtained = count;
  });
  auto fund = std::make_shared<ResponseReceiveGrowthFundReward>();
  fund->success = true;
  // This response holds a single reward behind a pointer, not a list, and the caller gets it as an
  // optional.
  fund->reward = std::make_shared<Reward>(9, RewardType::REWARD_GEM, 30);
  answer(ServiceType::ReceiveGrowthFundReward, fund);
  std::optional<Data::Reward> fundReward;
  NetworkManager::RequestReceiveGrowthFundReward(
      1, Data::GrowthFundRewardType::Free,
      [&](bool, const std::optional<Data::Reward>& r) { fundReward = r; });
  auto info = std::make_shared<ResponseGetSystemInfo>();
  info->success = true;
  info->systemInfo = std::make_shared<SystemInfo>();
  info->systemInfo->deviceId = "phone";
  answer(ServiceType::GetSystemInfo, info);
  std::string device;
  // The pointer is used inside the callback and the text copied out, so nothing depends on the
  // record afterwards. A failure or a null record gives none.
  NetworkManager::RequestGetSystemInfo(
      [&](bool ok, const SystemInfo* i) { device = ok && i ? i->deviceId : "none"; });
  auto notice = std::make_shared<ResponseGetTempNotice>();
  // Success is not set on this answer. What the caller hears is the flag and text of the notice
  // itself.
  notice->notice = std::make_shared<TempNotice>(TempNotice{true, "maintenance at 3"});
  answer(ServiceType::GetTempNotice, notice);
  std::pair<bool, std::string> temp;
  NetworkManager::RequestGetTempNotice([&](bool isUse, const std::string& text) { temp = {isUse, text}; });

  // The nine requests were sent without a step between them, so they wait in one queue. The checks
  // below are valid only once it has drained.
  ASSERT_TRUE(driver->StepUntil([&] { return Drained(); }, 40));
  using Line = std::tuple<RewardType, int32_t, BigInteger>;
  // The shape that passes lines on unchanged: 5 of weapon 7 and 20 of gem with idx 3. The shop and
  // chapter answers must look like this.
  const std::vector<Line> asGiven = {{RewardType::REWARD_WEAPON, 7, 5}, {RewardType::REWARD_GEM, 3, 20}};
  EXPECT_EQ(shop.calls, 1);
  EXPECT_TRUE(shop.success);
  EXPECT_EQ(Lines(shop.rewards), asGiven);
  // The weapon keeps idx 7 and its count of 5 becomes 1, while the gem loses idx 3 and keeps 20.
  EXPECT_EQ(Lines(stage.rewards),
            (std::vector<Line>{{RewardType::REWARD_WEAPON, 7, 1}, {RewardType::REWARD_GEM, 0, 20}}))
      << "equipment by its idx, one each; the rest by count";
  // Here both lines lose their idx and keep their counts, the weapon included.
  EXPECT_EQ(Lines(attendance.rewards),
            (std::vector<Line>{{RewardType::REWARD_WEAPON, 0, 5}, {RewardType::REWARD_GEM, 0, 20}}));
  EXPECT_EQ(refused.calls, 1);
  EXPECT_FALSE(refused.success);
  EXPECT_TRUE(refused.rewards.empty()) << "a refused answer grants nothing";
  EXPECT_EQ(Lines(chapter.rewards), asGiven);
  EXPECT_TRUE(newRecord);
  EXPECT_TRUE(doubleReward);
  EXPECT_EQ(obtained, 3);
  EXPECT_EQ(Lines(challenge.rewards),
            (std::vector<Line>{{RewardType::REWARD_WEAPON, 0, 5}, {RewardType::REWARD_GEM, 0, 20}}));
  // Fatal, as the next check dereferences the optional.
  ASSERT_TRUE(fundReward.has_value());
  // The single reward is given by count as well: idx 9 becomes 0 and the count stays 30.
  EXPECT_EQ(Lines({*fundReward}), (std::vector<Line>{{RewardType::REWARD_GEM, 0, 30}}));
  EXPECT_EQ(device, "phone");
  EXPECT_EQ(temp, std::make_pair(true, std::string("maintenance at 3")));
  CloseDialogs();
}

// The composed item the caller gets is the data model's own, looked up after the data writes.
TEST_F(ServicesTest, ComposeCallersGetTheDataModelsItems) {
  StartInTitle(false);
  // Puts the composed weapon in the data model under the identifier that both answers name.
  // Without it the lookup after the answer would find nothing.
  manager->data().item().SetOwnedItem(ItemType::Weapon, "w-1", 300101, 4, false, false);
  auto composed = std::make_shared<ResponseComposeItem>();
  composed->success = true;
  composed->composeItem = std::make_shared<Item>(ItemType::Weapon, "w-1", 300101, 4, false);
  manager->server()->Route(ServiceType::ComposeItem,
                           [composed](Gateway::BackendServer&, const RequestHeader&,
                                      const ResponseCallback& callback) { callback(composed); });
  auto all = std::make_shared<ResponseComposeItemAll>();
  all->success = true;
  // The data model owns w-1 but nothing called gone, so this answer has one item to find and one
  // to leave out.
  all->composeItems = {Item(ItemType::Weapon, "w-1"), Item(ItemType::Weapon, "gone")};
  // The first consumed line has an idx with a definition, the second an idx without one. Neither
  // identifier has to be owned, since the caller gets definitions for consumed lines.
  all->consumeItems = {Item(ItemType::Weapon, "c-1", 300100, 1, false),
                       Item(ItemType::Weapon, "c-2", 1, 1, false)};
  manager->server()->Route(ServiceType::ComposeItemAll,
                           [all](Gateway::BackendServer&, const RequestHeader&,
                                 const ResponseCallback& callback) { callback(all); });
  // These pointers refer to objects of the data model, so they are comparable by address but must
  // not be used after the model has dropped the item.
  const Data::Item::OwnedItem* one = nullptr;
  NetworkManager::RequestComposeItem(
      ItemType::Weapon, "w-1", {}, {},
      [&](bool, const Data::Item::OwnedItem* item, const auto&) { one = item; });
  std::vector<const Data::Item::OwnedItem*> owned;
  std::vector<const Data::Item::ItemInfo*> definitions;
  NetworkManager::RequestComposeItemAll([&](bool, const auto& o, const auto& d, const auto&) {
    owned = o;
    definitions = d;
  });
  ASSERT_TRUE(driver->StepUntil([&] { return Drained(); }, 10));
  // Compares addresses: an equal copy of the item would not do. The check for null is needed too,
  // since two failed lookups would also be equal.
  EXPECT_EQ(one, manager->data().item().GetOwnedItem("w-1"));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(owned, (std::vector<const Data::Item::OwnedItem*>{one})) << "identifiers not found are skipped";
  // Fatal, as both entries are indexed below.
  ASSERT_EQ(definitions.size(), 2u) << "one entry per consumed line";
  EXPECT_EQ(definitions[0], manager->data().item().GetItemInfo(ItemType::Weapon, 300100));
  EXPECT_NE(definitions[0], nullptr);
  // An unknown definition stays in the list as null, unlike an unknown owned item, which is left
  // out. Callers can match entries to consumed lines by position but have to test each for null.
  EXPECT_EQ(definitions[1], nullptr);
}

using network = ServicesTest;

// Every request function back to back and records of the kinds without a service, all through
// the real gateway: each is answered exactly once, a kind without a handler with failure (9999
// where the record reached the gateway directly), and the queue drains.
TEST_F(network, EveryKindAnsweredOnce) {
  StartInTitle(false);
  const std::vector<Case> cases = Cases();
  // Sized once, before anything is sent. The callbacks hold pointers to these elements, which
  // would dangle if the vector grew.
  std::vector<Probe> probes(cases.size());
  // No step in between, so the whole table waits in the queue together. Nothing is refused here:
  // the requests meet the real handlers, and a caller may hear success or failure.
  for (size_t i = 0; i < cases.size(); ++i) cases[i].send(probes[i]);

  std::map<int32_t, std::vector<int32_t>> unrouted;
  for (const int32_t kind : {9, 17, -1, 57, 44, 45}) {
    RequestHeader request;
    request.type = static_cast<ServiceType>(kind);
    // Sent straight to the gateway, past the manager's queue and services. Every answer is
    // appended under its kind, so a second answer would make the list too long and fail the
    // comparison below.
    manager->server()->Send(request, [&unrouted, kind](const std::shared_ptr<ResponseHeader>& response) {
      ASSERT_NE(response, nullptr);
      EXPECT_FALSE(response->success);
      unrouted[kind].push_back(response->errorCode);
    });
  }
  // Allows three steps for each request in the queue. A request that never completes would hold up
  // those behind it and run into this limit.
  ASSERT_TRUE(driver->StepUntil([&] { return Drained(); }, static_cast<int32_t>(3 * cases.size())));
  // Further steps after the queue has drained, so that a late second answer would still be
  // counted.
  driver->Step(5);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(probes[i].calls, cases[i].listens ? 1 : 0) << cases[i].name;
    // Failure is expected only where the gateway has no handler; for the other kinds the number of
    // calls is all that is checked. The temporary notice is left out because its flag is not a
    // success flag.
    if (cases[i].listens && cases[i].kind != ServiceType::GetTempNotice &&
        !manager->server()->HasHandler(cases[i].kind)) {
      EXPECT_FALSE(probes[i].flag) << cases[i].name;
    }
  }
  for (const int32_t kind : {9, 17, -1, 57, 44, 45})
    EXPECT_EQ(unrouted[kind], std::vector<int32_t>{Gateway::BackendServer::UNROUTED_ERROR_CODE}) << kind;
  CloseDialogs();
}

}  // namespace
}  // namespace NetworkTest
