/*
 * Talks to the gateway directly, without the manager's request queue, and checks the answers to
 * unhandled kinds, to records of the wrong type and to the time, status, version and account
 * queries. Callback answers arrive while the driver steps, so each is read after a step; the
 * version and account getters return at once. Injected faults show what callers receive when a
 * query fails.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Localization.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using namespace std::chrono_literals;

using GatewayTest = NetworkFixture;

TEST_F(GatewayTest, KindsWithoutHandlerAreAnsweredOnceWith9999) {
  Start(false);
  // -1 and 57 lie just outside the range added next; the other four lie inside it and so come up
  // twice.
  std::vector<int32_t> kinds = {-1, 57, 9, 17, 44, 45};
  for (int32_t k = 0; k <= 56; ++k) kinds.push_back(k);
  for (int32_t kind : kinds) {
    RequestHeader request;
    request.type = static_cast<ServiceType>(kind);
    if (manager->server()->HasHandler(request.type)) continue;
    int answers = 0;
    std::shared_ptr<ResponseHeader> answer;
    manager->server()->Send(request, [&](std::shared_ptr<ResponseHeader> r) {
      ++answers;
      answer = std::move(r);
    });
    // The callback writes to locals of this pass, so the answer has to come before the pass ends.
    // The steps also give a wrongly repeated answer time to show.
    driver->Step(2);
    ASSERT_EQ(answers, 1) << kind;
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, 9999);
    std::string expected = Ostrelvane::Localization::Get("system_001");
    // The placeholder takes the kind and the code written one after the other, not added: kind 44
    // gives 449999 and kind -1 gives -19999.
    expected.replace(expected.find("{0}"), 3, std::to_string(kind) + "9999");
    EXPECT_EQ(answer->message, expected) << kind;
  }
}

// A routed kind sent with a bare header instead of its own record is refused with a code before
// anything is read or written; only the kinds whose record is the bare header take it.
TEST_F(GatewayTest, RecordsOfAnotherTypeAreRefusedWithACode) {
  Start(false);
  const std::set<ServiceType> bare = {ServiceType::LoginWithToken, ServiceType::Logout,
                                      ServiceType::WithdrawAccount};
  int routed = 0;
  for (int32_t kind = 0; kind <= 56; ++kind) {
    RequestHeader request;
    request.type = static_cast<ServiceType>(kind);
    if (!manager->server()->HasHandler(request.type) || bare.contains(request.type)) continue;
    ++routed;
    int answers = 0;
    std::shared_ptr<ResponseHeader> answer;
    manager->server()->Send(request, [&](std::shared_ptr<ResponseHeader> r) {
      ++answers;
      answer = std::move(r);
    });
    driver->Step(2);
    ASSERT_EQ(answers, 1) << kind;
    EXPECT_FALSE(answer->success) << kind;
    EXPECT_NE(answer->errorCode, 0) << kind;
  }
  // Guards against a loop that skips nearly everything and passes without having tested much.
  EXPECT_GT(routed, 40);
}

TEST_F(GatewayTest, ServerTimeAndStatusQueries) {
  Start(false);
  auto& server = *manager->server();
  // Stays empty until the callback runs, which tells a missing answer from a failed one.
  std::optional<std::pair<bool, Ostrelvane::Data::DateTime>> time;
  server.GetServerTime([&](bool ok, Ostrelvane::Data::DateTime t) { time.emplace(ok, t); });
  driver->Step();
  ASSERT_TRUE(time);
  EXPECT_TRUE(time->first);
  EXPECT_EQ(time->second, std::chrono::floor<std::chrono::milliseconds>(serverNow));

  Backend().Faults().Inject(Backend::Operation::ServerTime, Backend::FaultKind::ServerError);
  time.reset();
  server.GetServerTime([&](bool ok, Ostrelvane::Data::DateTime t) { time.emplace(ok, t); });
  driver->Step();
  ASSERT_TRUE(time);
  EXPECT_EQ(*time, std::make_pair(false, Ostrelvane::Data::NEVER));

  std::vector<std::pair<bool, ServerStatus>> statuses;
  auto record = [&](bool ok, ServerStatus s) { statuses.emplace_back(ok, s); };
  ASSERT_TRUE(Backend().SetServerStatus("offline").IsSuccess());
  server.GetServerStatus(record);
  // The fault is injected after the first query was made, and only the second one fails. A failed
  // query still passes Online as its status, so a caller has to look at the flag before the
  // status.
  Backend().Faults().Inject(Backend::Operation::ServerStatus, Backend::FaultKind::Maintenance);
  server.GetServerStatus(record);
  driver->Step();
  EXPECT_EQ(statuses, (std::vector<std::pair<bool, ServerStatus>>{{true, ServerStatus::Offline},
                                                                  {false, ServerStatus::Online}}));
}

TEST_F(GatewayTest, VersionAndAccountQueries) {
  Start(false);
  auto& server = *manager->server();
  ASSERT_TRUE(Backend().SetLatestVersion("1.2.3", 2).IsSuccess());
  std::string version;
  int32_t force = -1;
  manager->GetVersion(version, force);
  EXPECT_EQ(version, "1.2.3");
  EXPECT_EQ(force, 2);
  Backend().Faults().Inject(Backend::Operation::LatestVersion, Backend::FaultKind::ServerError);
  // Both outputs are overwritten on failure, so the 1.2.3 and 2 from the call before do not
  // linger.
  manager->GetVersion(version, force);
  EXPECT_EQ(version, "");
  EXPECT_EQ(force, 0);

  // Signed out: the user-info call fails; the creation time is the empty date-time.
  EXPECT_EQ(server.GetFirstLoginTime(), Ostrelvane::Data::NEVER);
  EXPECT_EQ(manager->GetUserId(), "");

  bool signedIn = false;
  Backend().GuestLogin([&](const Backend::Result& r) { signedIn = r.IsSuccess(); });
  driver->Step();
  ASSERT_TRUE(signedIn);
  const auto created = server.GetFirstLoginTime();
  EXPECT_LE(std::chrono::abs(created - std::chrono::floor<std::chrono::milliseconds>(serverNow)), 1s);
  EXPECT_FALSE(manager->GetUserId().empty());
  EXPECT_EQ(manager->GetNickName(), "") << "no nickname yet";
}

TEST_F(GatewayTest, DevelopmentModeHasNoUserId) {
  Start(true);
  bool signedIn = false;
  Backend().GuestLogin([&](const Backend::Result& r) { signedIn = r.IsSuccess(); });
  driver->Step();
  ASSERT_TRUE(signedIn);
  // The backend does hold an id after the guest login, as the next check shows; it is the manager
  // that returns none in this mode.
  EXPECT_EQ(manager->GetUserId(), "");
  EXPECT_FALSE(manager->server()->GetUserId().empty());
}

}  // namespace
}  // namespace NetworkTest
