/*
 * Checks what each sign-in provider reports through its Login callback and which serialized and
 * token values it offers. The fixed providers are called directly, while the games service ones go
 * through a fixture that joins a LocalGamesService on a temporary folder to a Driver. The fixture
 * appends answers to one shared list, so a test that checks a later attempt clears the list first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/Credentials.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalGamesService.h"
#include "tests/common/TempDir.h"

using namespace Ostrelvane;

namespace {

TEST(Credentials, GuestIdentitiesAreFreshStandardIdentifiers) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    Custom custom;
    ASSERT_TRUE(custom.serialized().has_value());
    const std::string id = *custom.serialized();
    ASSERT_EQ(id.size(), 36u) << id;
    for (size_t p = 0; p < id.size(); ++p) {
      // Hyphens at 8, 13, 18 and 23 split the 36 characters into groups of 8, 4, 4, 4 and 12; the
      // rest must be lowercase hex digits.
      if (p == 8 || p == 13 || p == 18 || p == 23)
        EXPECT_EQ(id[p], '-') << id;
      else
        EXPECT_TRUE((id[p] >= '0' && id[p] <= '9') || (id[p] >= 'a' && id[p] <= 'f')) << id;
    }
    // Index 14 opens the third group, where a UUID carries its version.
    EXPECT_EQ(id[14], '4') << "a version 4 identifier";
    seen.insert(id);
    // No value at all, unlike the games service provider, whose token is an empty string until it
    // signs in.
    EXPECT_EQ(custom.token(), std::nullopt);
  }
  EXPECT_EQ(seen.size(), 50u) << "each press makes a new identity";
}

TEST(Credentials, FixedProvidersReportAsTheirKindSays) {
  struct Case {
    std::unique_ptr<ICredentials> provider;
    int type;
    std::optional<bool> report;  // none: never reports
  };
  std::vector<Case> cases;
  // Pushed one at a time because a unique_ptr cannot be copied out of an initializer list.
  cases.push_back({std::make_unique<None>(), -1, false});
  cases.push_back({std::make_unique<Guest>(), 1, true});
  cases.push_back({std::make_unique<AppleService>(), 2, std::nullopt});
  cases.push_back({std::make_unique<Custom>(), 4, true});
  for (auto& c : cases) {
    std::vector<bool> reports;
    // No frame is stepped here, so an expected report has to arrive before Login returns.
    c.provider->Login([&](bool ok) { reports.push_back(ok); });
    EXPECT_EQ(static_cast<int>(c.provider->type()), c.type);
    if (c.report)
      EXPECT_EQ(reports, std::vector<bool>{*c.report}) << c.type;
    else
      EXPECT_TRUE(reports.empty()) << c.type;
  }
  EXPECT_EQ(None().serialized(), std::string());
  EXPECT_EQ(Guest().serialized(), std::nullopt);
}

class GamesServiceLogin : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the service is gone before its folder is removed.
  TestCommon::TempDir dir;
  Engine::Driver driver;  // delivers the service's callbacks on later frames
  Services::LocalGamesService service{dir.Path()};
  std::vector<bool> reports;
  void Login(GooglePlayGameService& provider) {
    provider.Login([this](bool ok) { reports.push_back(ok); });
    driver.Step(3);
  }
};

TEST_F(GamesServiceLogin, SignsInAndCarriesAnAccessCodeTheServiceRedeems) {
  GooglePlayGameService provider(&service, false);
  EXPECT_EQ(provider.serialized(), std::string()) << "nothing before the sign-in";
  EXPECT_EQ(provider.token(), std::string());
  Login(provider);
  ASSERT_EQ(reports, std::vector<bool>{true});
  ASSERT_TRUE(provider.token() && !provider.token()->empty());
  EXPECT_EQ(provider.serialized(), service.PlayerId());
  // Redeeming the code gives back the player, which shows that the service issued it and that it
  // is not just some non-empty text.
  EXPECT_EQ(service.RedeemServerAccessCode(*provider.token()), service.PlayerId());
}

TEST_F(GamesServiceLogin, AnAlreadyAuthenticatedPlayerStillGetsACode) {
  GooglePlayGameService first(&service, false);
  Login(first);
  ASSERT_EQ(reports, std::vector<bool>{true});
  reports.clear();
  // The first sign-in left the service authenticated, so this provider starts from that state and
  // must still obtain a different code.
  GooglePlayGameService second(&service, false);
  Login(second);
  ASSERT_EQ(reports, std::vector<bool>{true});
  ASSERT_TRUE(second.token() && !second.token()->empty()) << "a fresh provider asks for its own code";
  EXPECT_NE(*second.token(), *first.token());
  EXPECT_EQ(service.RedeemServerAccessCode(*second.token()), service.PlayerId());
}

TEST_F(GamesServiceLogin, AFailedOrCancelledAuthenticationReportsFalseOnce) {
  for (auto outcome : {Services::TestOutcome::Fail, Services::TestOutcome::Cancel}) {
    reports.clear();
    service.SetTestOutcome(outcome);
    GooglePlayGameService provider(&service, false);
    Login(provider);
    // Comparing the whole list catches a missing report as well as a repeated one.
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_EQ(provider.token(), std::string());
  }
  GooglePlayGameService none(nullptr, false);
  reports.clear();
  Login(none);
  EXPECT_EQ(reports, std::vector<bool>{false}) << "no games service on this device";
}

TEST_F(GamesServiceLogin, TheDebugLogIsForDevelopmentRunsAndNeverHoldsTheCode) {
  for (bool development : {false, true}) {
    std::vector<std::string> debug;
    const int32_t sink =
        Engine::Log::AddSink([&](Engine::LogLevel level, std::string_view, std::string_view line) {
          if (level == Engine::LogLevel::Debug) debug.emplace_back(line);
        });
    GooglePlayGameService provider(&service, development);
    Login(provider);
    // The sink captures the list by reference, so it must go before the list does at the end of
    // the round.
    Engine::Log::RemoveSink(sink);
    ASSERT_TRUE(provider.token() && !provider.token()->empty());
    // In development mode this demands at least one line, so the search below cannot pass on an
    // empty list.
    EXPECT_EQ(debug.empty(), !development) << "debug lines only in development mode";
    for (const auto& line : debug) EXPECT_EQ(line.find(*provider.token()), std::string::npos) << line;
    // Without this the second round would begin with the player already authenticated.
    service.SignOut();
  }
}

}  // namespace
