/*
 * Runs the account requests against an in-process gateway and embedded backend: entering the game,
 * system info, tutorial, nickname and login. The fixture signs a guest in first, so a test starts
 * with a session but has to call EnterGame itself when it needs the player's tables loaded.
 * Requests go in through Send when the answer record matters, or through NetworkManager when the
 * client's data objects should take the answer too. Results are then checked in up to three
 * places: the answer, the gateway's mirror and the backend row read by Row. Faults are queued on
 * the backend just before the request that should meet them, and ReloadDifferences returns an
 * empty string when mirrors and stored data agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "network/client/Authorization.h"
#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/Shop.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "network/server/requests/AccountRequests.h"
#include "platform/backend/FaultInjector.h"
#include "platform/engine/Assets.h"
#include "tables/TableConstraints.h"
#include "tests/common/MirrorReload.h"
#include "tests/network/AccountFixture.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using Ostrelvane::BigInteger;
using Ostrelvane::Localization;
namespace Gateway = Ostrelvane::Network::BackendServer;
using S = Gateway::BackendServer;

// Enters the game as a guest whose tables have not been filled, then follows the same first-time
// values through the gateway's mirrors, the client's data objects and the stored rows.
TEST_F(AccountRequests, NewPlayerEntersWithWrittenFirstTimeValues) {
  std::vector<int32_t> progress;
  ASSERT_TRUE(EnterGame(&progress));
  // Progress is reported as steps finish: the failure cases in the next test show 10 arriving
  // after the server time and 50 after the chart list, so 100 marks the end.
  EXPECT_EQ(progress, (std::vector<int32_t>{10, 50, 100}));

  // The expected reset time is the test clock itself, converted to the gateway's time type, so
  // serverNow must not be moved between the entry and these comparisons.
  const auto now = Gateway::BackendHelper::FromBackendTime(serverNow);
  EXPECT_EQ(user().resetTime, now);
  EXPECT_EQ(user().goldMineRemainCount, 2);
  EXPECT_EQ(user().adGoldMineRemainCount, 1);
  EXPECT_EQ(currency().GetCurrencyInfo(CurrencyType::Energy)->value, BigInteger(int64_t{30}));

  // The answer reached the data objects.
  auto& data = *manager;
  EXPECT_EQ(data.data().user().level(), 1);
  EXPECT_EQ(data.data().user().loginCount(), 1);
  EXPECT_EQ(data.data().user().resetTime(), now);
  EXPECT_EQ(data.data().user().goldMineRemainCount(), 2);
  const std::string nickname = data.data().user().nickname();
  // The prefix "Ostrel_" takes 7 characters, which leaves 8 generated ones to make 15.
  EXPECT_EQ(nickname.size(), 15u);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // check.
  EXPECT_EQ(nickname.rfind("Ostrel_", 0), 0u);
  EXPECT_EQ(nickname, server().GetNickName());

  // Every listed table has a row; the first-time values are stored, not only mirrored.
  for (const auto& name : TestCommon::MirrorTableNames()) {
    // These two tables are left out of the row check, so the loop says nothing about whether entry
    // gives them a row.
    if (name == S::GoldMineTableName || name == S::BattleRewardTableName) continue;
    // Row hands back a null JSON value when the player has no row in the table, and that fails
    // is_object.
    EXPECT_TRUE(Row(name).is_object()) << name;
  }
  EXPECT_EQ(Row(S::UserTableName)["goldMineRemainCount"], 2);
  // Reloads the stored data into a second gateway state and compares; a value set in a mirror but
  // not written would show up here as text.
  EXPECT_EQ(ReloadDifferences(), "");

  // A second entry reads the same state and writes nothing new to "User".
  const auto before = Row(S::UserTableName);
  ASSERT_TRUE(EnterGame());
  EXPECT_EQ(Row(S::UserTableName)["updatedAt"], before["updatedAt"]);
  EXPECT_EQ(manager->data().user().nickname(), nickname);
}

// Breaks the entry at one step after another and checks that a stopped entry leaves no first-time
// value behind, then that the same session can still enter.
TEST_F(AccountRequests, EnterGameFailuresAnswerTheKindsTextAndWriteNothing) {
  struct Case {
    const char* name;
    Backend::Operation operation;
    // The progress values expected before the fault stops the entry; the cases follow the order of
    // the steps, so the lists grow from nothing to 10 and 50.
    std::vector<int32_t> progress;
  } cases[] = {
      {"server time", Backend::Operation::ServerTime, {}},
      {"chart list", Backend::Operation::ChartList, {10}},
      {"table list", Backend::Operation::TableList, {10, 50}},
      {"own rows", Backend::Operation::GetMyData, {10, 50}},
  };
  for (const auto& c : cases) {
    // An injected fault is used up by one call unless a count is given. For the own rows case this
    // matters: the request must consume it, or the later Row call would meet it instead.
    Backend().Faults().Inject(c.operation, Backend::FaultKind::ServerError);
    std::vector<int32_t> progress;
    ResponseEnterGame* seen = nullptr;
    RequestEnterGame request;
    request.progressCallback = [&](int32_t p) { progress.push_back(p); };
    // Send is used rather than the fixture's EnterGame because that one yields only a bool, and
    // the message has to be compared here.
    auto answer = Send<ResponseEnterGame>(request, ServiceType::EnterGame);
    (void)seen;
    ASSERT_TRUE(answer) << c.name;
    EXPECT_FALSE(answer->success) << c.name;
    EXPECT_EQ(answer->message, Localization::Get("system_005")) << c.name;
    EXPECT_EQ(progress, c.progress) << c.name;
    // No first-time value reached a mirror or the backend.
    const auto* mirror = server().GetData<Gateway::User>(S::UserTableName);
    // An entry stopped early may not have created the mirror yet, so a null pointer is accepted; a
    // mirror that does exist must still hold NEVER.
    if (mirror != nullptr) {
      EXPECT_EQ(mirror->resetTime, Ostrelvane::Data::NEVER) << c.name;
    }
    // Holds both when there is no row and when the row lacks the key, since contains is false on a
    // null JSON value.
    EXPECT_FALSE(Row(S::UserTableName).contains("resetTime")) << c.name;
  }
  // A nickname refused three times fails with the kind's text too.
  Backend().Faults().Inject(Backend::Operation::CreateNickname, Backend::FaultKind::NicknameDuplicated, 3);
  auto answer = Send<ResponseEnterGame>(RequestEnterGame{}, ServiceType::EnterGame);
  EXPECT_FALSE(answer->success);
  // Filled replaces the {0} in the localized text with the code, so the comparison covers both the
  // text and the code.
  EXPECT_EQ(answer->message, Filled("system_001", "8N04"));
  // An empty queue proves that all three refusals were consumed, so the request tried three names
  // before it gave up.
  EXPECT_TRUE(Backend().Faults().Empty());
  // The first-time write failing: the nickname is made, no first-time value is kept.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  auto unwritten = Send<ResponseEnterGame>(RequestEnterGame{}, ServiceType::EnterGame);
  EXPECT_FALSE(unwritten->success);
  EXPECT_EQ(unwritten->message, Localization::Get("system_005"));
  // The mirror can be dereferenced without a check here, because the entry got as far as its
  // write. That write comes before the mirror is changed, so its failure leaves resetTime at
  // NEVER.
  EXPECT_EQ(user().resetTime, Ostrelvane::Data::NEVER);
  EXPECT_FALSE(Row(S::UserTableName).contains("resetTime"));
  // Then a retry from the mirrors as they are succeeds and is consistent with the backend.
  ASSERT_TRUE(EnterGame());
  EXPECT_EQ(ReloadDifferences(), "");
}

// Walks one system row through its life: created for this device, updated on a version change,
// kept when another device asks, then moved to that device.
TEST_F(AccountRequests, SystemInfoFollowsDeviceAndVersion) {
  auto get = [&] { return Send<ResponseGetSystemInfo>(RequestGetSystemInfo{}, ServiceType::GetSystemInfo); };
  const std::string here = device->DeviceId();

  auto first = get();  // no row yet: one is made for this device
  ASSERT_TRUE(first && first->success && first->systemInfo);
  EXPECT_FALSE(first->systemInfo->differentDevice);
  EXPECT_EQ(Row(S::SystemTableName)["deviceId"], here);
  EXPECT_EQ(Row(S::SystemTableName)["version"], "1.0.0");
  // Read through the base type Data, as only the row's inDate is needed.
  const auto* mirror = server().GetData<Gateway::Data>(S::SystemTableName);
  ASSERT_NE(mirror, nullptr);
  EXPECT_FALSE(first->systemInfo->inDate.empty());
  EXPECT_EQ(mirror->inDate(), first->systemInfo->inDate) << "the mirror names the row made";

  // Each step is compared with the version stored by the step before. "1.2" and "1.2.0" count as
  // different, so the third step writes again, while repeating "1.2.0" does not.
  struct Step {
    const char* appVersion;
    bool written;
  } steps[] = {{"1.0.0", false}, {"1.2", true}, {"1.2.0", true}, {"1.2.0", false}};
  for (const auto& step : steps) {
    server().SetDeviceInfo(here, step.appVersion);
    serverNow += std::chrono::seconds(1);  // so that a write shows in "updatedAt"
    // Taken after the clock has moved and before the request, so a changed "updatedAt" can come
    // only from that request.
    const auto before = Row(S::SystemTableName)["updatedAt"];
    auto answer = get();
    EXPECT_FALSE(answer->systemInfo->differentDevice);
    EXPECT_EQ(Row(S::SystemTableName)["version"], step.appVersion);
    EXPECT_EQ(Row(S::SystemTableName)["updatedAt"] != before, step.written) << step.appVersion;
  }

  // Another device on record: its id stays, the logout time comes from "User".
  Backend::Param logout;
  // The time sits one level down: the "logoutTime" column holds an object that has a "logoutTime"
  // member of its own. The request has to read it from there.
  logout.Set("logoutTime", Backend::Param().Set("logoutTime", *Backend::ParseTime("2026-03-09T20:00:00Z")));
  std::string userRow;
  Backend().Insert(S::UserTableName, logout, [&](const Backend::Result& r) { userRow = r.InDate(); });
  driver->Step();
  // Changes only what the gateway reports as its device; the stored row still names the first one,
  // and that mismatch sets differentDevice.
  server().SetDeviceInfo("other-device", "1.2.0");
  auto other = get();
  ASSERT_TRUE(other->success);
  EXPECT_TRUE(other->systemInfo->differentDevice);
  EXPECT_EQ(other->systemInfo->deviceId, here);
  EXPECT_EQ(other->systemInfo->logoutTime,
            Gateway::BackendHelper::FromBackendTime(*Backend::ParseTime("2026-03-09T20:00:00Z")));
  EXPECT_EQ(Row(S::SystemTableName)["deviceId"], here);

  RequestSetSystemInfo move;
  move.deviceId = "other-device";
  // The inDate from the last answer names the row to change, so a move needs a successful read
  // first.
  move.inDate = other->systemInfo->inDate;
  EXPECT_TRUE(Send<ResponseSetSystemInfo>(move, ServiceType::SetSystemInfo)->success);
  EXPECT_FALSE(get()->systemInfo->differentDevice);

  // A failed read still answers success, with an empty record.
  Backend().Faults().Inject(Backend::Operation::GetMyData, Backend::FaultKind::ServerError);
  auto failed = get();
  // Callers cannot detect a failed read from the success flag; the empty deviceId and inDate are
  // what tell them.
  EXPECT_TRUE(failed->success);
  EXPECT_TRUE(failed->systemInfo->deviceId.empty());
  EXPECT_TRUE(failed->systemInfo->inDate.empty());
}

TEST_F(AccountRequests, ClearTutorialWritesThenMarks) {
  ASSERT_TRUE(EnterGame());
  auto& tutorial = *server().GetData<Gateway::Tutorial>(S::TutorialTableName);
  ASSERT_FALSE(tutorial.tutorialInfos().empty());
  // Taken from the loaded mirror, so the test does not depend on a particular tutorial number.
  const int32_t idx = tutorial.tutorialInfos().front().idx;

  RequestClearTutorial unknown;
  unknown.idx = 987654;
  auto refused = Send<ResponseClearTutorial>(unknown, ServiceType::ClearTutorial);
  EXPECT_EQ(refused->errorCode, 3200);
  EXPECT_EQ(refused->message, Filled("system_001", "383200"));

  RequestClearTutorial request;
  request.idx = idx;
  Backend().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Send<ResponseClearTutorial>(request, ServiceType::ClearTutorial)->success);
  // The mirror is marked only after the backend accepted the write, so a failed update leaves both
  // sides uncleared and the same idx can be sent again.
  EXPECT_FALSE(tutorial.GetTutorialInfo(idx)->clear);

  // The client call takes no callback, so a few frames are stepped to let the answer reach the
  // data objects.
  NetworkManager::RequestClearTutorial(idx);
  driver->Step(3);
  EXPECT_TRUE(tutorial.GetTutorialInfo(idx)->clear);
  EXPECT_TRUE(manager->data().tutorial().GetTutorialInfo(idx)->clear);
  // Each tutorial is a column named "t_" plus its idx, so idx 7 would be stored under "t_7".
  EXPECT_EQ(Row(S::TutorialTableName)["t_" + std::to_string(idx)]["clear"], true);
  EXPECT_EQ(ReloadDifferences(), "");
}

TEST_F(AccountRequests, FirstNicknameRefusalsHaveTheirTexts) {
  struct Case {
    Backend::FaultKind fault;
    std::string text;
  } cases[] = {
      {Backend::FaultKind::NicknameNotAllowed, Localization::Get("info_042")},
      {Backend::FaultKind::NicknameTooLong, Filled("info_041", "20")},
      {Backend::FaultKind::NicknameBlankEdge, Localization::Get("info_040")},
      {Backend::FaultKind::NicknameDuplicated, Localization::Get("info_043")},
      {Backend::FaultKind::ServerError, Localization::Get("system_005")},
  };
  RequestCreateNickname request;
  // One name serves all cases, since the injected fault decides the outcome and not the name.
  request.nickname = "Hanul";
  for (const auto& c : cases) {
    Backend().Faults().Inject(Backend::Operation::CreateNickname, c.fault);
    auto answer = Send<ResponseCreateNickname>(request, ServiceType::CreateNickname);
    EXPECT_FALSE(answer->success);
    // Refusals by the backend carry their reason in the message alone; errorCode stays 0.
    EXPECT_EQ(answer->errorCode, 0);
    EXPECT_EQ(answer->message, c.text) << static_cast<int>(c.fault);
  }
  // The same name still succeeds after five refusals, so none of them claimed it.
  EXPECT_TRUE(Send<ResponseCreateNickname>(request, ServiceType::CreateNickname)->success);

  auto random =
      Send<ResponseCreateRandomNickname>(RequestCreateRandomNickname{}, ServiceType::CreateRandomNickname);
  ASSERT_TRUE(random->success);
  EXPECT_EQ(random->nickname.size(), 20u);
  EXPECT_EQ(random->nickname.find_first_not_of("0123456789abcdef"), std::string::npos);

  Backend().Faults().Inject(Backend::Operation::ChangeCustomToFederation,
                            Backend::FaultKind::FederationDuplicated);
  RequestChangeCustomToFederation change;
  change.token = "code";
  EXPECT_EQ(Send<ResponseChangeCustomToFederation>(change, ServiceType::ChangeCustomToFederation)->message,
            Localization::Get("system_024"));
}

// Covers the order of a paid change: the gem check, the rename at the backend, then the cost
// write, with the rename undone if that last step fails.
TEST_F(AccountRequests, NicknameChangeIsFreeOnceThenCostsGems) {
  ASSERT_TRUE(EnterGame());
  const int32_t cost = Ostrelvane::Table::Constraints::NICKNAME_CHANGE_COST;
  auto change = [&](const std::string& name) {
    RequestChangeNickname request;
    request.nickname = name;
    request.currentTime = Gateway::BackendHelper::FromBackendTime(serverNow);
    return Send<ResponseChangeNickname>(request, ServiceType::ChangeNickname);
  };

  auto free = change("FirstName");
  ASSERT_TRUE(free->success);
  EXPECT_TRUE(free->freeNicknameChange);
  // Nothing was spent, so there is no currency for the client to take over.
  EXPECT_FALSE(free->syncCurrency);
  EXPECT_EQ(server().GetNickName(), "FirstName");
  EXPECT_EQ(Row(S::UserTableName)["freeNicknameChange"], true);

  // Not enough gems: refused before any backend call (the queued fault stays unused).
  Backend().Faults().Inject(Backend::Operation::UpdateNickname, Backend::FaultKind::ServerError);
  auto poor = change("SecondName");
  EXPECT_EQ(poor->errorCode, 1003);
  EXPECT_FALSE(Backend().Faults().Empty());
  // Without this the unused fault would hit the rename of the next change and hide the cost write
  // being tested.
  Backend().Faults().Clear();

  // Gems given through the real row and mirror, then a paid change.
  const BigInteger gems(int64_t{cost + 5});
  std::vector<Backend::TransactionValue> list;
  Gateway::AddTransactionList(list, currency(),
                              Backend::Param()
                                  .Set("Gem", Gateway::BackendHelper::ConvertCurrencyParam(gems))
                                  .Set("TotalGem", Gateway::BackendHelper::ConvertCurrencyParam(gems)));
  // The row is written as well as the mirror below; setting just one of them would make the reload
  // comparison at the end report a difference.
  Backend().TransactionWrite(list, [](const Backend::Result&) {});
  driver->Step();
  currency().SetCurrency(CurrencyType::Gem, gems);

  // A failed cost write puts the old name back and changes no gem.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  auto failed = change("SecondName");
  EXPECT_FALSE(failed->success);
  // The rename had already gone through when the cost write failed, so seeing the old name shows
  // that it was renamed back.
  EXPECT_EQ(server().GetNickName(), "FirstName");
  EXPECT_EQ(Gems(), gems);

  auto paid = change("SecondName");
  ASSERT_TRUE(paid->success);
  ASSERT_TRUE(paid->syncCurrency);
  EXPECT_EQ(paid->syncCurrency->value(), BigInteger(int64_t{5}));
  EXPECT_EQ(Gems(), BigInteger(int64_t{5}));
  EXPECT_EQ(server().GetNickName(), "SecondName");
  EXPECT_EQ(ReloadDifferences(), "");

  // Through the client: the data objects take the answer.
  currency().SetCurrency(CurrencyType::Gem, BigInteger(int64_t{5}));
  EXPECT_FALSE(Await([](auto done) { NetworkManager::RequestChangeNickname("Third", done); }));
}

// Uses an Authorization object of its own and counts callbacks, so that a missing or a repeated
// answer is noticed on every path tried.
TEST_F(AccountRequests, LoginStateCallsBackOnEveryPath) {
  using Status = Authorization::Status;
  Authorization login;
  int calls = 0;
  bool result = true;
  auto record = [&](bool success) {
    ++calls;
    result = success;
  };
  // No provider of its own: false at once, still not signed in.
  for (LoginType type : {LoginType::Apple, LoginType::None, LoginType::GooglePlay}) {
    calls = 0;
    login.TryLogin(type, record);
    // No frame is stepped before this check, so the callback must have run inside TryLogin.
    EXPECT_EQ(calls, 1) << static_cast<int>(type);
    EXPECT_FALSE(result);
    EXPECT_EQ(login.status(), Status::NotAuthorized);
  }

  // A custom identity that has no account yet is signed up with the same identity.
  calls = 0;
  login.TryLogin(LoginType::Custom, record);
  EXPECT_EQ(login.status(), Status::InProgress);
  // A second login while one is under way is refused at once; the first goes on.
  std::optional<bool> second;
  login.TryLogin(LoginType::Guest, [&](bool success) { second = success; });
  // An empty optional does not equal false, so this also proves that the callback ran.
  EXPECT_EQ(second, false);
  EXPECT_EQ(login.status(), Status::InProgress);
  driver->StepUntil([&] { return calls > 0; }, 120);
  // The failed sign-in and the sign-up that follows it together give one callback, not two.
  ASSERT_EQ(calls, 1);
  EXPECT_TRUE(result);
  EXPECT_EQ(login.status(), Status::Done);
  EXPECT_EQ(login.current().type(), LoginType::Custom);

  // A refused sign-in reports false and keeps the signed-in provider.
  Backend().Faults().Inject(Backend::Operation::GuestLogin, Backend::FaultKind::ServerError);
  calls = 0;
  login.TryLogin(LoginType::Guest, record);
  driver->StepUntil([&] { return calls > 0; }, 120);
  ASSERT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_EQ(login.current().type(), LoginType::Custom);
  login.TryLogin(LoginType::Guest, record);
  // The counter is not reset after the refusal, so the second answer brings it from 1 to 2. That
  // it arrives shows that a refused login does not block the next one.
  driver->StepUntil([&] { return calls > 1; }, 120);
  EXPECT_TRUE(result);
  EXPECT_EQ(login.current().type(), LoginType::Guest);
}

}  // namespace
}  // namespace NetworkTest
