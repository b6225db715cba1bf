/*
 * Checks how backend results become error texts, how a client request writes a transaction and
 * answers, and how mirrors are looked up and filled from rows. The request tests route the Cheat
 * kind to AddCount, which reads two CountMirror objects held by the server, writes both new counts
 * in one transaction and changes the mirrors once that succeeded. Backend answers arrive while the
 * driver steps, so every helper that talks to the backend steps before it looks at a result. The
 * column tests need neither server nor driver.
 */
#include <gtest/gtest.h>

#include "core/Localization.h"
#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "platform/backend/FaultInjector.h"
#include "tables/ServerErrorCases.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using namespace Ostrelvane::Network::BackendServer;
// The class shares its namespace's name, so it is named through an alias.
namespace Gateway = Ostrelvane::Network::BackendServer;
using Ostrelvane::Localization;

// Builds the expected text by putting value in place of the three characters of {0}. The localized
// text must contain that marker: otherwise find gives npos and replace throws std::out_of_range.
std::string Filled(const std::string& value) {
  std::string text = Localization::Get("system_001");
  return text.replace(text.find("{0}"), 3, value);
}

using ErrorMappingTest = NetworkFixture;

TEST_F(ErrorMappingTest, EveryServerErrorCasesRowShowsItsCode) {
  int rows = 0;
  Ostrelvane::BGData::ServerErrorCases::ForEachEntity([&](Ostrelvane::BGData::ServerErrorCases& row) {
    // Counted so that an empty or unloaded table cannot pass by never entering the loop.
    ++rows;
    const auto result = Backend::Result::Failure(std::string(row.statusCode()), std::string(row.errorCode()),
                                                 std::string(row.message()));
    // The shown code is a prefix that goes with the service kind, followed by the row's own code.
    // ReceiveMailItem has 43 here, while EnterGame in the next test has 8, so its status 404 shows
    // as 8404.
    std::string expected = Filled("43" + std::string(row.code()));
    // Status and message must both match for the blocked user text and for the timeout text below.
    // A row with the status alone keeps its numbered text.
    if (row.statusCode() == "403" && row.message() == "Forbidden blocked user")
      expected = Localization::Get("system_007");
    if (row.statusCode() == "408" && row.message() == "timeout error")
      expected = Localization::Get("system_004");
    EXPECT_EQ(GetErrorMessage(ServiceType::ReceiveMailItem, result), expected) << row.code();
  });
  EXPECT_GT(rows, 10);
}

TEST_F(ErrorMappingTest, ClassesAndStatusFallbackInOrderOfPrecedence) {
  using F = Backend::FaultKind;
  // One backend result and the whole text it must give. The rows run from plain faults to results
  // that fit two rules at once, which settle which rule wins.
  struct Case {
    Backend::Result result;
    std::string expected;
  } cases[] = {
      {Backend::MakeFault(F::ClientRequestFailure), Localization::Get("system_002")},
      {Backend::MakeFault(F::ServerError), Localization::Get("system_005")},
      {Backend::MakeFault(F::Maintenance), Localization::Get("system_003")},
      {Backend::MakeFault(F::TooManyRequests), Localization::Get("system_006")},
      {Backend::MakeFault(F::ClientThrottle), Localization::Get("system_006")},
      {Backend::MakeFault(F::DeviceBlock), Filled("8B01")},
      {Backend::MakeFault(F::OtherDeviceLogin), Filled("8A01")},
      {Backend::MakeFault(F::BadAccessToken), Filled("8A02")},
      {Backend::MakeFault(F::Timeout), Localization::Get("system_004")},
      {Backend::MakeFault(F::BlockedUser), Localization::Get("system_007")},
      {Backend::MakeFault(F::NicknameDuplicated), Filled("8N04")},
      // No row: the status code is shown.
      {Backend::Result::Failure("404", "NotFoundException", "something else not found"), Filled("8404")},
      // 403 and 408 need their message.
      {Backend::Result::Failure("403", "ForbiddenException", "Forbidden other"), Filled("8403")},
      {Backend::Result::Failure("408", "RequestTimeout", "slow"), Filled("8408")},
      // A class wins over the status.
      {Backend::Result::Failure("403", "X", "Forbidden blocked user", Backend::ErrorClass::Maintenance),
       Localization::Get("system_003")},
      // A timeout classed as a client request failure would hide system_004.
      {Backend::Result::Failure("408", "X", "timeout error", Backend::ErrorClass::ClientRequestFailure),
       Localization::Get("system_002")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetErrorMessage(ServiceType::EnterGame, c.result), c.expected) << c.result.Message();
  EXPECT_EQ(GetMessage(ServiceType::EnterGame, Backend::Result::Success()), "Success");
}

// A mirror of the tests' own over one backend table with one integer column.
class CountMirror final : public Data {
 public:
  explicit CountMirror(std::string table) : _table(std::move(table)) {}
  std::string GetTableName() const override { return _table; }
  // The base call stores the row id that inDate() returns. The present value is passed as the
  // default for each column, so a missing or unreadable column leaves the field as it was instead
  // of resetting it to zero.
  void SetData(const std::string& inDate, const nlohmann::json& row) override {
    Data::SetData(inDate, row);
    count = ReadInt(row, "count", count);
    flag = ReadBool(row, "flag", flag);
  }
  int32_t count = 0;
  bool flag = false;

 private:
  std::string _table;
};

using BootsMirror = Boots;

struct RequestCount : RequestHeader {
  int32_t add = 0;
  // Any value but 0 makes AddCount refuse with that code before it builds a transaction.
  int32_t failCode = 0;
};
struct ResponseCount : ResponseHeader {};

// A request class of the tests' own: adds to the count of both mirrors in one transaction and
// changes them only once the backend confirmed.
class AddCount final : public ClientRequest<ResponseCount> {
 public:
  // The base call comes first because it takes over the server and the callback, which the later
  // answer needs. From there the request either answers its failure code at once or hands a
  // transaction to the backend and waits for OnResponse.
  void Process(Gateway::BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    // The cast is unchecked, so the kind routed to this class must be sent with RequestCount
    // records, as Send does.
    const auto& r = static_cast<const RequestCount&>(request);
    if (r.failCode != 0) return OnResponse(r.failCode, std::string());
    // Kept in the object because OnResponse gets the backend's result but not the request.
    _add = r.add;
    std::vector<Backend::TransactionValue> list;
    for (const char* table : {"User", "Currency"}) {
      auto* mirror = server.GetData<CountMirror>(table);
      Backend::Param param;
      // Writes the finished sum, not an increment: a mirror at 2 with 5 to add writes 7. The
      // mirror itself stays at 2 until the backend confirms.
      param.Set("count", mirror->count + _add);
      AddTransactionList(list, *mirror, param);
    }
    WriteTransaction(list);
  }
  // Changes the mirrors before the base class answers, so the caller already finds the new counts,
  // and a failed result leaves them alone. The using declaration below keeps the base overloads
  // visible, which this override would otherwise hide from the call with a code and a text.
  void OnResponse(const Backend::Result& result) override {
    if (result.IsSuccess())
      for (const char* table : {"User", "Currency"}) server().GetData<CountMirror>(table)->count += _add;
    ClientRequest::OnResponse(result);
  }
  using ClientRequest::OnResponse;

 private:
  int32_t _add = 0;
};

class RequestBaseTest : public NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    Start(false);
    bool ok = false;
    // The answer comes during the driver's step, so ok may be read only after it. Signing in
    // precedes the inserts and reads of the tests.
    Backend().GuestLogin([&](const Backend::Result& r) { ok = r.IsSuccess(); });
    driver->Step();
    ASSERT_TRUE(ok);
    for (const char* table : {"User", "Currency"}) {
      auto mirror = std::make_unique<CountMirror>(table);
      // The bare pointer is taken before ownership moves to the server. It stays usable as long as
      // the server keeps this mirror.
      mirrors.push_back(mirror.get());
      server().SetData(table, std::move(mirror));
    }
    ClientRequest<ResponseCount>::Route<AddCount>(server(), ServiceType::Cheat);
  }
  Gateway::BackendServer& server() { return *manager->server(); }
  // Inserts an empty row for each mirror and gives the mirror the row's id. The step has to come
  // before any Send, because a mirror without an id makes the request answer 1000.
  void InsertRows() {
    for (auto* mirror : mirrors) {
      Backend().Insert(mirror->GetTableName(), Backend::Param(),
                       [mirror](const Backend::Result& r) { mirror->SetInDate(r.InDate()); });
    }
    driver->Step();
  }
  // Sends one request and returns its answer, after checking that there was exactly one. The
  // result is null if nothing came within two steps, so a caller should test it before use.
  std::shared_ptr<ResponseHeader> Send(int32_t add, int32_t failCode = 0) {
    RequestCount request;
    request.type = ServiceType::Cheat;
    request.add = add;
    request.failCode = failCode;
    std::shared_ptr<ResponseHeader> answer;
    int answers = 0;
    server().Send(request, [&](std::shared_ptr<ResponseHeader> r) {
      ++answers;
      answer = std::move(r);
    });
    driver->Step(2);
    EXPECT_EQ(answers, 1);
    return answer;
  }
  // Reads the count from the backend's row and not from the mirror. A failed read, no row or no
  // count column gives an empty optional, which never equals an expected number.
  std::optional<int64_t> Stored(const std::string& table) {
    std::optional<int64_t> count;
    Backend().GetMyData(table, [&](const Backend::Result& r) {
      if (r.IsSuccess() && !r.Rows().empty() && r.Rows()[0].contains("count"))
        count = r.Rows()[0]["count"].get<int64_t>();
    });
    driver->Step();
    return count;
  }
  std::vector<CountMirror*> mirrors;
};

TEST_F(RequestBaseTest, RuleFailureAnswersItsCodeInTheText) {
  auto answer = Send(1, 2103);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->success);
  EXPECT_EQ(answer->errorCode, 2103);
  // The prefix 56 goes with the Cheat kind, followed by the code 2103.
  EXPECT_EQ(answer->message, Filled("562103"));
}

TEST_F(RequestBaseTest, MirrorsWithoutRowIdWriteNothingAndAnswer1000) {
  auto answer = Send(5);
  EXPECT_EQ(answer->errorCode, 1000);
  EXPECT_EQ(answer->message, Filled("561000"));
  for (auto* mirror : mirrors) EXPECT_EQ(mirror->count, 0);
}

TEST_F(RequestBaseTest, ConfirmedTransactionChangesRowsThenMirrors) {
  InsertRows();
  auto answer = Send(5);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->success);
  EXPECT_EQ(answer->errorCode, 0);
  for (auto* mirror : mirrors) {
    EXPECT_EQ(mirror->count, 5);
    EXPECT_EQ(Stored(mirror->GetTableName()), 5);
  }
}

TEST_F(RequestBaseTest, FailedTransactionLeavesRowsAndMirrorsAsTheyWere) {
  InsertRows();
  // Brings rows and mirrors to 2 before the fault is injected. A leak from the failed request
  // would then show as 7, and a reset as 0.
  ASSERT_TRUE(Send(2)->success);
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  auto answer = Send(5);
  EXPECT_FALSE(answer->success);
  EXPECT_EQ(answer->message, Localization::Get("system_005"));
  for (auto* mirror : mirrors) {
    EXPECT_EQ(mirror->count, 2);
    EXPECT_EQ(Stored(mirror->GetTableName()), 2);
  }
}

TEST_F(RequestBaseTest, TypedMirrorLookups) {
  server().SetData(Gateway::BackendServer::BootsTableName, std::make_unique<BootsMirror>());
  // Lists a name without giving it a mirror. Looking it up must give null, just as a name that was
  // never listed does.
  server().AddData("Unknown");
  EXPECT_NE(server().GetData<CountMirror>("User"), nullptr);
  EXPECT_EQ(server().GetData<BootsMirror>("User"), nullptr) << "another mirror class";
  EXPECT_EQ(server().GetData<CountMirror>("Unknown"), nullptr);
  EXPECT_EQ(server().GetData<CountMirror>("Missing"), nullptr);
  EXPECT_EQ(server().GetItemData(ItemType::None), nullptr);
  EXPECT_EQ(server().GetItemData(ItemType::End), nullptr);
  EXPECT_EQ(server().GetItemData(ItemType::Weapon), nullptr) << "not listed";
  // The item lookup and the lookup by table name must lead to the same object, not to two copies.
  EXPECT_EQ(server().GetItemData(ItemType::Boots), server().GetData<BootsMirror>("Boots"));
}

TEST(ColumnNaming, KeysAndBuilders) {
  EXPECT_EQ(BackendHelper::Column(BackendHelper::ChallengePrefix, 3), "ch_3");
  EXPECT_EQ(BackendHelper::Column(BackendHelper::TutorialPrefix, 1500), "t_1500");
  EXPECT_EQ(BackendHelper::Column(BackendHelper::ShopPrefix, 402003), "s_402003");
  EXPECT_EQ(BackendHelper::Column(BackendHelper::WeaponPrefix, "a1b2c3"), "w_a1b2c3");
  EXPECT_EQ(BackendHelper::Column(BackendHelper::MailPrefix, -1), "mail_-1");

  struct Case {
    Backend::Param param;
    nlohmann::json expected;
  } cases[] = {
      {BackendHelper::ConvertItemParam(3, 0), {{"idx", 3}, {"level", 0}}},
      {BackendHelper::ConvertTutorialParam(true), {{"clear", true}}},
      {BackendHelper::ConvertChallengeParam(1, 95, 2), {{"clear", 1}, {"clearTime", 95}, {"obtained", 2}}},
      {BackendHelper::ConvertShopGemItemParam(false), {{"first", false}}},
      {BackendHelper::ConvertCurrencyParam(*Ostrelvane::BigInteger::TryParse("12.5")), {{"value", "12.50"}}},
      {BackendHelper::ConvertAttendanceParam(2, Ostrelvane::Data::NEVER),
       {{"day", 2}, {"ts", Backend::FormatTime(Backend::EmptyTime())}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.param.Json(), c.expected) << c.expected.dump();
}

TEST(ColumnNaming, BadColumnKeepsItsDefaultAndTheRowIsStillRead) {
  CountMirror mirror("User");
  mirror.count = 7;
  // The unreadable count keeps 7, and reading goes on to the next column, where the upper-case
  // text still counts as true.
  mirror.SetData("row-1", {{"count", "seven"}, {"flag", "TRUE"}});
  EXPECT_EQ(mirror.inDate(), "row-1");
  EXPECT_EQ(mirror.count, 7);
  EXPECT_TRUE(mirror.flag);
  // A number given as text is accepted, and keys the mirror does not know do no harm.
  mirror.SetData("row-1", {{"count", "12"}, {"inDate", "x"}, {"updatedAt", "y"}});
  EXPECT_EQ(mirror.count, 12);
  mirror.SetData("row-1", {{"count", "12abc"}});
  EXPECT_EQ(mirror.count, 12);
}

}  // namespace
}  // namespace NetworkTest
