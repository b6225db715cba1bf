/*
 * Drives the client's fault injection and checks what a caller sees of each failure. A test arms a
 * fault for an operation, makes that call, and compares the answer's status, code, message and
 * class with the error events raised. The fixture signs a player in first and counts events by
 * name in a map that the subscribed handlers share with the tests. For calls with a callback, both
 * the event and the answer come out of a later poll; a blocking call fails at once and its event
 * follows.
 */
#include <type_traits>

#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::ErrorClass;
using Backend::FaultKind;
using Backend::Operation;
using Backend::Result;

// A result is always stated: a placeholder that reads as an empty failure can no longer stand in
// for a success that a callee forgot to assign.
static_assert(!std::is_default_constructible_v<Result>);

class FaultTest : public BackendFixture {
 protected:
  // Start and sign-up come before the subscriptions because the handlers attach to the client that
  // Start makes. They capture the fixture, so their counts outlive any single call.
  void SetUp() override {
    Start();
    ASSERT_TRUE(SignUp("faulty").IsSuccess());
    // Builds one handler per event name. Adding to a missing map key starts from zero, so no name
    // has to be registered first.
    auto count = [this](const char* name) { return [this, name] { ++_events[name]; }; };
    Client().Errors().maintenance.Subscribe(count("maintenance"));
    Client().Errors().tooManyRequests.Subscribe(count("tooManyRequests"));
    Client().Errors().clientThrottled.Subscribe(count("clientThrottled"));
    Client().Errors().otherDeviceLogin.Subscribe(count("otherDeviceLogin"));
    Client().Errors().deviceBlocked.Subscribe(count("deviceBlocked"));
  }
  std::map<std::string, int> _events;
};

TEST_F(FaultTest, EveryInjectedKindReachesTheCallerWithItsStatusCodeMessageAndEvent) {
  struct Case {
    FaultKind kind;
    Operation operation;
    std::string status;
    std::string errorCode;
    // A part that must occur somewhere in the message, so the rest of the wording may change
    // freely.
    std::string messagePart;
    ErrorClass errorClass;
    std::string event;  // "" for none
  };
  // Several rows share a status and must be told apart by other means. Both 429 rows have the same
  // code and class, but raise different events. Both 401 rows count as a bad access token, yet
  // only the login from another device raises an event. Of the two 403 rows, only the device block
  // has a class and an event of its own.
  const Case cases[] = {
      {FaultKind::ClientRequestFailure, Operation::GetMyData, "0", "ClientRequestFailure", "",
       ErrorClass::ClientRequestFailure, ""},
      {FaultKind::ServerError, Operation::Transaction, "500", "InternalServerError", "",
       ErrorClass::ServerError, ""},
      {FaultKind::Maintenance, Operation::GetMyData, "503", "ServiceUnavailableException", "",
       ErrorClass::Maintenance, "maintenance"},
      {FaultKind::TooManyRequests, Operation::Update, "429", "TooManyRequestException", "",
       ErrorClass::TooManyRequests, "tooManyRequests"},
      {FaultKind::ClientThrottle, Operation::GetMyData, "429", "TooManyRequestException", "client",
       ErrorClass::TooManyRequests, "clientThrottled"},
      {FaultKind::DeviceBlock, Operation::LoginWithToken, "403", "ForbiddenException", "blocked device",
       ErrorClass::DeviceBlock, "deviceBlocked"},
      {FaultKind::OtherDeviceLogin, Operation::GetMyData, "401", "BadUnauthorizedException", "",
       ErrorClass::BadAccessToken, "otherDeviceLogin"},
      {FaultKind::BadAccessToken, Operation::GetMyData, "401", "BadUnauthorizedException", "bad accessToken",
       ErrorClass::BadAccessToken, ""},
      {FaultKind::Timeout, Operation::GetMyData, "408", "RequestTimeout", "timeout error", ErrorClass::Other,
       ""},
      {FaultKind::BlockedUser, Operation::CustomLogin, "403", "ForbiddenException", "Forbidden blocked user",
       ErrorClass::Other, ""},
      {FaultKind::NicknameTooLong, Operation::CreateNickname, "400", "BadParameterException",
       "bad nickname is too long", ErrorClass::Other, ""},
      {FaultKind::NicknameBlankEdge, Operation::CreateNickname, "400", "BadParameterException",
       "bad beginning or end of the nickname must not be blank", ErrorClass::Other, ""},
      {FaultKind::NicknameNotAllowed, Operation::CreateNickname, "400", "UndefinedParameterException", "",
       ErrorClass::Other, ""},
      {FaultKind::NicknameDuplicated, Operation::CreateNickname, "409", "DuplicatedParameterException", "",
       ErrorClass::Other, ""},
      {FaultKind::FederationDuplicated, Operation::ChangeCustomToFederation, "409",
       "DuplicatedParameterException", "Duplicated federationId", ErrorClass::Other, ""},
  };
  // Makes the real client call that belongs to an operation, since a fault is armed per operation
  // and must meet the matching call. A new row in the table with an operation not handled here
  // ends in FAIL, so it cannot pass unnoticed.
  auto call = [this](Operation op, auto cb) {
    switch (op) {
      case Operation::GetMyData:
        Client().GetMyData("User", cb);
        break;
      case Operation::Transaction:
        Client().TransactionWrite({{"User", Backend::Param().Set("a", 1)}}, cb);
        break;
      case Operation::Update:
        Client().Update("User", "2024", Client().OwnerInDate(), Backend::Param(), cb);
        break;
      case Operation::LoginWithToken:
        Client().LoginWithToken(cb);
        break;
      case Operation::CustomLogin:
        Client().CustomLogin("faulty", "faulty", cb);
        break;
      case Operation::CreateNickname:
        Client().CreateNickname("Fine", cb);
        break;
      case Operation::ChangeCustomToFederation:
        Client().ChangeCustomToFederation("code", Backend::FederationType::GamesService, cb);
        break;
      default:
        FAIL();
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status + " " + c.messagePart);
    // Clears the counts of the previous row, as the check after the call expects an empty map.
    _events.clear();
    Client().Faults().Inject(c.operation, c.kind);
    std::optional<Result> answer;
    // The callback writes to this iteration's locals by reference, which holds because Frame
    // delivers the answer before the iteration ends.
    call(c.operation, [&](const Result& r) {
      answer = r;
      // Looking up a name that was not raised adds it with a count of zero. The total further down
      // therefore adds up the counts and does not use the size of the map.
      EXPECT_EQ(_events[c.event], c.event.empty() ? 0 : 1) << "the event comes just before the answer";
    });
    EXPECT_TRUE(_events.empty()) << "nothing is raised inside the call";
    Frame();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->IsSuccess());
    EXPECT_EQ(answer->StatusCode(), c.status);
    EXPECT_EQ(answer->ErrorCode(), c.errorCode);
    EXPECT_NE(answer->Message().find(c.messagePart), std::string::npos) << answer->Message();
    EXPECT_EQ(answer->Class(), c.errorClass);
    // Each of the six predicates is compared on every row, so it must be true for its own class
    // and false for the rest. For a row of class Other, all six must be false.
    EXPECT_EQ(answer->IsClientRequestFailError(), c.errorClass == ErrorClass::ClientRequestFailure);
    EXPECT_EQ(answer->IsServerError(), c.errorClass == ErrorClass::ServerError);
    EXPECT_EQ(answer->IsMaintenanceError(), c.errorClass == ErrorClass::Maintenance);
    EXPECT_EQ(answer->IsTooManyRequestError(), c.errorClass == ErrorClass::TooManyRequests);
    EXPECT_EQ(answer->IsDeviceBlockedError(), c.errorClass == ErrorClass::DeviceBlock);
    EXPECT_EQ(answer->IsBadAccessTokenError(), c.errorClass == ErrorClass::BadAccessToken);
    // The lookup in the callback checks the expected event; this total also catches an unexpected
    // second one.
    int raised = 0;
    for (const auto& [name, n] : _events) raised += n;
    EXPECT_EQ(raised, c.event.empty() ? 0 : 1);
    EXPECT_TRUE(Client().Faults().Empty()) << "one injected failure serves one call";
  }
  // The injected failures wrote nothing and ended nothing: the player is still signed in.
  EXPECT_TRUE(Call([&](auto cb) { Client().GetMyData("User", cb); }).IsSuccess());
}

TEST_F(FaultTest, CountsOperationsAndBlockingCalls) {
  // Operation::Any matches whatever is called, and a count of -1 does not run out: the three
  // different calls below all fail, until Clear.
  Client().Faults().Inject(Operation::Any, FaultKind::Maintenance, -1);
  EXPECT_TRUE(Call([&](auto cb) { Client().GetServerTime(cb); }).IsMaintenanceError());
  EXPECT_TRUE(Call([&](auto cb) { Client().GetNoticeList(cb); }).IsMaintenanceError());
  // A blocking call fails at once; its event follows on the next poll.
  _events.clear();
  EXPECT_TRUE(Client().GetLatestVersion().IsMaintenanceError());
  EXPECT_EQ(_events["maintenance"], 0);
  Frame();
  // Exactly one event, although the failure was returned before this frame began.
  EXPECT_EQ(_events["maintenance"], 1);
  // Without this the open-ended fault would still be armed for the inserts that follow.
  Client().Faults().Clear();

  // A count of 2 serves two calls: the inserts numbered 1 and 2 answer 408 and the third reaches
  // the store.
  Client().Faults().Inject(Operation::Insert, FaultKind::Timeout, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Call([&](auto cb) { Client().Insert("User", Backend::Param(), cb); }).StatusCode(), "408");
  }
  EXPECT_TRUE(Call([&](auto cb) { Client().Insert("User", Backend::Param(), cb); }).IsSuccess())
      << "nothing was written by the failed calls, so the first real insert succeeds";

  // GetTempNotice passes plain text and no Result, so a failure can show only in that text. The
  // starting value reveals a callback that did not run.
  std::string notice = "unset";
  Client().Faults().Inject(Operation::TempNotice, FaultKind::ServerError);
  Client().GetTempNotice([&](const std::string& text) { notice = text; });
  Frame();
  EXPECT_EQ(notice, "");
}

}  // namespace
}  // namespace BackendTest
