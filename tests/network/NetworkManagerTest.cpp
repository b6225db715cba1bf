/*
 * Steps the network manager frame by frame and checks when things happen: how queued requests are
 * sent, answered and retired, how game time follows the server, and when resets, notices and error
 * popups come. A probe service goes through the manager's queue and writes its frames and answers
 * to a log owned by the test. Other tests replace a gateway route or inject a backend fault and
 * then step past the moment in question. Start(true) gives local answers and the device clock,
 * Start(false) the embedded backend.
 */
#include <gtest/gtest.h>

#include "core/Localization.h"
#include "data/User.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "tests/network/Fixture.h"
#include "ui/framework/ButtonActionPopup.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
using namespace std::chrono_literals;
using Ostrelvane::Data::DateTime;

struct RequestProbe : RequestHeader {};
struct ResponseProbe : ResponseHeader {};

// A service of the tests' own: records the frame it was built on and the frame its answer came,
// answers locally when asked to.
class ProbeService final : public NetworkService<RequestProbe, ResponseProbe> {
 public:
  // The tests hand the service to the queue and keep no pointer to it, so they read its course
  // from here. The log has to outlive the service, which holds a reference to it. A frame of -1
  // means that the event has not happened.
  struct Log {
    int64_t sent = -1;
    int64_t answered = -1;
    int32_t answers = 0;
    bool success = false;
  };
  ProbeService(ServiceType type, bool local, Log& log) : NetworkService(type), _local(local), _handler(log) {}

 protected:
  // Runs when the request is sent, not when it is queued, which is why the frame noted here counts
  // as the sending frame.
  void FillRequest(RequestProbe&) override { _handler.log.sent = Engine::Time::frameCount(); }
  IResponseModule* GetResponseHandler() override { return &_handler; }
  std::shared_ptr<ResponseProbe> CreateTestResponse(const RequestProbe&) override {
    return _local ? EmptySuccess() : nullptr;
  }

 private:
  // One object fills both roles: the service returns it as its response module, and the typed
  // callback on it receives the answer. Counting the calls makes a repeated answer visible.
  struct Handler final : IResponseModule, ICallbackHandler<ResponseProbe> {
    explicit Handler(Log& l) : log(l) {}
    void Callback(const ResponseProbe& response, IDataManager&) override {
      log.answered = Engine::Time::frameCount();
      ++log.answers;
      log.success = response.success;
    }
    Log& log;
  };
  bool _local;
  Handler _handler;
};

DateTime At(const char* text) {
  return std::chrono::floor<std::chrono::milliseconds>(*Backend::ParseTime(text));
}

// The difference is taken without its sign, so a game time that runs early fails a tolerance just
// as a late one does.
std::chrono::milliseconds Near(DateTime a, DateTime b) {
  return std::chrono::abs(std::chrono::duration_cast<std::chrono::milliseconds>(a - b));
}

using NetworkManagerTest = NetworkFixture;

TEST_F(NetworkManagerTest, LocalAnswersAreSentEveryOtherFrame) {
  Start(true);
  ProbeService::Log logs[3];
  for (auto& log : logs) std::make_shared<ProbeService>(ServiceType::GetNotice, true, log)->SendQueue();
  driver->Step(6);
  const int64_t first = logs[0].sent;
  // One request is in flight at a time, and even one answered on the spot takes up the following
  // frame: if the first goes out on frame 10, the others follow on 12 and 14.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(logs[i].sent, first + 2 * i) << i;
    EXPECT_EQ(logs[i].answered, logs[i].sent) << "answered inside Send";
    EXPECT_EQ(logs[i].answers, 1);
  }
  EXPECT_EQ(manager->QueuedCount(), 0u);
  EXPECT_EQ(manager->WaitingCount(), 0u);
}

TEST_F(NetworkManagerTest, BackendAnswerCompletesAtTheNextPollAndIsRetiredThatFrame) {
  Start(false);
  // The gateway answers this kind through a backend call, so the answer waits for the next poll.
  manager->server()->Route(ServiceType::GetNotice, [](BackendServer::BackendServer& server,
                                                      const RequestHeader&, const ResponseCallback& answer) {
    // The time itself is not used. The call serves as a backend operation whose result comes with
    // a later poll, and the answer callback is copied so that it lives until then.
    server.client().GetServerTime([answer](const Backend::Result& result) {
      auto response = std::make_shared<ResponseProbe>();
      response->success = result.IsSuccess();
      answer(response);
    });
  });
  ProbeService::Log a, b;
  std::make_shared<ProbeService>(ServiceType::GetNotice, false, a)->SendQueue();
  std::make_shared<ProbeService>(ServiceType::GetNotice, false, b)->SendQueue();
  // If a is sent on frame n, it is answered on n + 1, b is sent on n + 2 and answered on n + 3, so
  // four steps cover both.
  driver->Step(4);
  EXPECT_TRUE(a.success);
  EXPECT_EQ(a.answered, a.sent + 1);
  EXPECT_EQ(b.sent, a.answered + 1) << "retired on the answer's frame, the next sent on the one after";
  EXPECT_EQ(b.answers, 1);
}

// Nothing would ever send a request queued before the manager started: the caller hears the
// failure at once, and the log says why.
TEST_F(NetworkManagerTest, ARequestBeforeTheStartIsAnsweredOnceAsFailed) {
  ASSERT_FALSE(manager->initialized());
  Engine::LogCapture log;
  int answers = 0;
  // Starts as true, so that the check below can pass only if the callback really reported false.
  bool success = true;
  NetworkManager::RequestStartChapter(1, [&](bool ok) {
    ++answers;
    success = ok;
  });
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(success);
  EXPECT_EQ(log.Count("queued before the network started"), 1);
  EXPECT_EQ(manager->QueuedCount(), 0u);
  Start(true);
  driver->Step(10);
  EXPECT_EQ(answers, 1) << "never sent later";
}

TEST_F(NetworkManagerTest, NothingIsSentOrFetchedBeforeTheBackendStarts) {
  prepare = [](Backend::EmbeddedClient& client) {
    client.Faults().Inject(Backend::Operation::Initialize, Backend::FaultKind::ServerError);
  };
  // Start() is not used here, because it asserts that the server came up. The hook with the fault
  // has to be set before this call, during which the client is prepared.
  manager->Initialize(true);
  ProbeService::Log logs[3];
  for (auto& log : logs) std::make_shared<ProbeService>(ServiceType::GetNotice, true, log)->SendQueue();
  driver->Step(120);
  EXPECT_FALSE(manager->server()->IsInitialized());
  EXPECT_EQ(manager->QueuedCount(), 3u);
  for (auto& log : logs) EXPECT_EQ(log.sent, -1);
  // No time was fetched: the game time is still the zero date-time plus the running time.
  EXPECT_LT(manager->GetCurrentTime(), DateTime{} + 24h);
}

TEST_F(NetworkManagerTest, GameTimeIsServerTimePlusRealTimeAndRefetchedEvery300ScaledSeconds) {
  Start(false);
  driver->Step();  // the first fetch's answer
  const DateTime start = At("2026-03-10T08:00:00Z");
  EXPECT_LT(Near(manager->GetCurrentTime(), start), 100ms);

  serverNow += 1h;  // the server's clock jumps; only a refetch shows it
  driver->StepSeconds(120);
  EXPECT_LT(Near(manager->GetCurrentTime(), start + 120s), 100ms) << "game time runs on real time";

  // Paused: real time runs on, the stopwatch does not.
  driver->SetTimeScale(0);
  // Game time goes from 120 to 520 seconds after the start, while the scaled time that triggers a
  // refetch stays at 120.
  driver->StepSeconds(400);
  EXPECT_LT(Near(manager->GetCurrentTime(), start + 520s), 100ms);
  driver->SetTimeScale(1);

  driver->StepSeconds(179);  // 299 s of scaled time since the fetch: no refetch yet
  EXPECT_LT(Near(manager->GetCurrentTime(), start + 699s), 100ms);
  // Scaled time reaches 302 seconds. The server's clock stands still at start + 1h, so the refetch
  // returns that, and the seconds since its answer make up the rest.
  driver->StepSeconds(3);  // the refetch at 300 s and its answer a frame later
  EXPECT_LT(Near(manager->GetCurrentTime(), start + 1h + 2s), 100ms);
}

TEST_F(NetworkManagerTest, FailedFetchKeepsTheGameTimeRunning) {
  Start(false);
  driver->Step();
  const DateTime start = At("2026-03-10T08:00:00Z");
  serverNow += 1h;
  // Injected after the first fetch has been answered, so the refetch at 300 seconds takes it. The
  // hour added to the server's clock must not show in the game time.
  Backend().Faults().Inject(Backend::Operation::ServerTime, Backend::FaultKind::ServerError);
  driver->StepSeconds(301);
  EXPECT_LT(Near(manager->GetCurrentTime(), start + 301s), 100ms);
}

TEST_F(NetworkManagerTest, DevelopmentModeUsesTheDeviceClockAndAddHourEveryTwoSeconds) {
  Start(true);
  const DateTime now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  EXPECT_LT(Near(manager->GetCurrentTime(), now), 2s);
  ASSERT_TRUE(device->SetInt("AddHour", 5));
  // Long enough to pass one two-second reading of the setting. The wider tolerance below takes in
  // these seconds as well as the time the test itself needs.
  driver->StepSeconds(2.5f);
  EXPECT_LT(Near(manager->GetCurrentTime(), now + 5h), 4s);
}

TEST(NetworkDailyReset, BoundaryIsOneOClockUtc) {
  struct Case {
    const char* time;
    const char* boundary;
  } cases[] = {
      {"2026-03-10T00:59:00Z", "2026-03-10T01:00:00Z"},
      {"2026-03-10T01:00:00Z", "2026-03-10T01:00:00Z"},
      {"2026-03-10T01:01:00Z", "2026-03-11T01:00:00Z"},
      {"2026-12-31T23:00:00Z", "2027-01-01T01:00:00Z"},
  };
  // The result is the first 01:00 at or after the given time: 01:00 sharp gives itself, and a
  // minute later gives the next day.
  for (const auto& c : cases)
    EXPECT_EQ(NetworkManager::GetDailyResetTime(At(c.time)), At(c.boundary)) << c.time;
}

TEST_F(NetworkManagerTest, ResetCheckRunsAtOnceThenEverySixtySeconds) {
  Start(true);  // local answers: each due check resets at once
  int resets = 0;
  manager->OnResetDay.Subscribe([&] { ++resets; });
  manager->UpdateReset();
  driver->Step(3);
  EXPECT_EQ(resets, 1);
  // 60 * 59 frames are 59 seconds, just short of the next check; the three seconds of the loop
  // after this one carry it past 60.
  for (int i = 0; i < 60 * 59; ++i) {
    manager->UpdateReset();
    driver->Step();
  }
  EXPECT_EQ(resets, 1);
  for (int i = 0; i < 60 * 3; ++i) {
    manager->UpdateReset();
    driver->Step();
  }
  EXPECT_EQ(resets, 2) << "resetTime is not moved by a local answer, so the next check resets again";
}

TEST_F(NetworkManagerTest, NoSecondResetIsQueuedWhileOneWaits) {
  Start(false);
  driver->Step();  // the server time: a reset is due
  int resets = 0;
  ResponseCallback held;  // the first reset's answer is held back, as a slow backend would
  manager->server()->Route(ServiceType::ResetDay,
                           [&](BackendServer::BackendServer&, const RequestHeader&, ResponseCallback answer) {
                             if (++resets == 1)
                               held = std::move(answer);
                             else
                               answer(std::make_shared<ResponseResetDay>());
                           });
  // 130 seconds bring at least two more checks while the first reset is unanswered. Queuing
  // another each time would leave a backlog behind it.
  for (int i = 0; i < 60 * 130; ++i) {
    manager->UpdateReset();
    driver->Step();
  }
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(manager->WaitingCount(), 1u);

  auto failed = std::make_shared<ResponseResetDay>();
  held(failed);  // a failed reset: the next check tries again
  // Just over a minute allows one further check. A backlog would be sent in this span too and
  // raise the count above 2.
  for (int i = 0; i < 60 * 61; ++i) {
    manager->UpdateReset();
    driver->Step();
  }
  EXPECT_EQ(resets, 2) << "resets queued behind the waiting one would all be sent now";
}

TEST_F(NetworkManagerTest, TempNoticePollsEveryTenUnscaledSecondsOutsideTitle) {
  Start(true);
  std::vector<std::pair<bool, std::string>> notices;
  manager->OnTempNotice.Subscribe(
      [&](bool isUse, const std::string& text) { notices.emplace_back(isUse, text); });
  driver->SetTimeScale(0);  // unscaled time: polls go on while paused
  driver->StepSeconds(25);
  driver->SetTimeScale(1);
  // Within 25 seconds the polls at 10 and 20 fall due. Scaled time stood still, so a poll that ran
  // on it would have given none.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], std::make_pair(false, std::string("test")));

  manager->ResetTempNotice();
  driver->Step(2);
  EXPECT_EQ(notices.size(), 3u) << "polled at once after ResetTempNotice";

  Engine::SceneManager::Register("Title", [](Engine::Scene&) {});
  ASSERT_TRUE(Engine::SceneManager::LoadScene("Title"));
  driver->Step();
  manager->ResetTempNotice();
  // Six intervals pass, and the timer was reset just before, so only the scene can be what holds
  // the polls back.
  driver->StepSeconds(60);
  EXPECT_EQ(notices.size(), 3u) << "no poll in the title scene";
}

struct AccountError {
  Backend::FaultKind fault;
  const char* text;
  bool quits;
};

class AccountErrorTest : public NetworkFixture, public ::testing::WithParamInterface<AccountError> {};

TEST_P(AccountErrorTest, ShowsItsTextAndEndsTheAppOnCloseUnlessTooManyRequests) {
  const auto& c = GetParam();
  Start(false);
  driver->Step();
  // The first fetch is already answered, so the fault waits for the refetch at 300 seconds, which
  // the 301 seconds below go past.
  Backend().Faults().Inject(Backend::Operation::ServerTime, c.fault);
  driver->StepSeconds(301);
  auto* popup = Ostrelvane::UI::ButtonActionPopup::ErrorPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->_message);
  EXPECT_EQ(popup->_message->GetText(), Ostrelvane::Localization::Get(c.text));
  EXPECT_FALSE(driver->World().QuitRequested()) << "only closing ends the app";
  popup->OnOk();
  driver->Step();
  EXPECT_EQ(driver->World().QuitRequested(), c.quits);
}

// Both throttling kinds share one text and let the game go on after the popup closes; the other
// three end the app.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AccountErrorTest,
    ::testing::Values(AccountError{Backend::FaultKind::OtherDeviceLogin, "system_015", true},
                      AccountError{Backend::FaultKind::Maintenance, "system_003", true},
                      AccountError{Backend::FaultKind::TooManyRequests, "system_006", false},
                      AccountError{Backend::FaultKind::ClientThrottle, "system_006", false},
                      AccountError{Backend::FaultKind::DeviceBlock, "system_016", true}));

TEST_F(NetworkManagerTest, RealtimeNotificationsRaiseOnNoticeOnceEach) {
  Start(false);
  bool signedIn = false;
  Backend().GuestLogin([&](const Backend::Result& r) { signedIn = r.IsSuccess(); });
  driver->Step(2);
  ASSERT_TRUE(signedIn);
  // Connecting comes after the sign-in, and the listener is added once the connection has had its
  // frames, so what is collected comes from the four actions below.
  manager->ConnectNotification();
  driver->Step(2);
  std::vector<ServerNotificationType> raised;
  manager->OnNotice.Subscribe([&](ServerNotificationType type) { raised.push_back(type); });
  ASSERT_TRUE(Backend().AddPost(Backend::PostType::Admin, {"t", "c", "a", serverNow + 24h, {}}).IsSuccess());
  ASSERT_TRUE(Backend().AddNotice({"t", "c", "a"}).IsSuccess());
  Backend().RaiseEvent("t", "c");
  ASSERT_TRUE(Backend().SetServerStatus("Maintenance").IsSuccess());
  driver->Step(3);
  // Comparing the whole list checks the order as well as the number: a repeated or missing
  // notification would fail it.
  EXPECT_EQ(raised, (std::vector<ServerNotificationType>{
                        ServerNotificationType::Post, ServerNotificationType::Notice,
                        ServerNotificationType::Event, ServerNotificationType::ServerStatus}));
}

}  // namespace
}  // namespace NetworkTest
