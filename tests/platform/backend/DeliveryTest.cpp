/*
 * Pins down when the embedded client hands over its answers. Calls with a callback queue an answer
 * that a later Poll delivers in call order, while blocking calls return a Result directly. With a
 * frame counter an answer is due once the frame has moved on; without one, a whole Poll has to
 * pass first. The remaining tests cover a client whose start was refused and a callback that
 * throws.
 */
#include <stdexcept>

#include "platform/engine/Log.h"
#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::Param;
using Backend::Result;

class DeliveryTest : public BackendFixture {};

TEST_F(DeliveryTest, AnswersComeInCallOrderAtTheNextFramesPoll) {
  Start();
  ASSERT_TRUE(SignUp("orderly").IsSuccess());
  std::vector<std::string> order;
  auto record = [&](const std::string& name) {
    return [&order, name](const Result&) { order.push_back(name); };
  };
  Client().GetServerTime(record("time"));
  Client().Insert("User", Param(), record("insert"));
  Client().GetMyData("User", record("read"));
  Client().GetTableList(record("tables"));
  // This callback makes a call of its own while Poll is handing out answers, which must neither
  // disturb the "posts" answer behind it nor be answered in the same round.
  Client().GetChartList(2451, [&](const Result&) {
    order.push_back("charts");
    // A call made from a callback is answered by a later poll, not this one.
    Client().GetServerStatus(record("status from callback"));
  });
  Client().GetPostList(Backend::PostType::Admin, 100, record("posts"));
  Client().Poll();  // the same frame: nothing is due yet
  EXPECT_TRUE(order.empty());

  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"time", "insert", "read", "tables", "charts", "posts"}));
  Frame();
  EXPECT_EQ(order.back(), "status from callback");
  // Six answers came in the first frame and one in the second, so nothing was delivered twice.
  EXPECT_EQ(order.size(), 7u);
}

TEST_F(DeliveryTest, WithoutAFrameCounterAnAnswerWaitsForAFullPollInBetween) {
  auto options = Options();
  // An empty function leaves the client no frame number to compare, so it has to count polls
  // instead.
  options.frameCounter = {};
  _client = std::make_unique<Backend::EmbeddedClient>(options);
  bool started = false;
  Client().Initialize(GameSettings(), [&](const Result& r) { started = r.IsSuccess(); });
  Client().Poll();  // the loop may poll at the end of the frame that made the call
  EXPECT_FALSE(started);
  EXPECT_FALSE(Client().IsInitialized());
  Client().Poll();
  EXPECT_TRUE(started);
  EXPECT_TRUE(Client().IsInitialized());

  int answers = 0;
  Client().GetServerTime([&](const Result&) { ++answers; });
  // The rule holds after the start as well: the first poll following a call passes it over and the
  // second answers it.
  Client().Poll();
  EXPECT_EQ(answers, 0);
  Client().Poll();
  EXPECT_EQ(answers, 1);
}

TEST_F(DeliveryTest, BlockingCallsAnswerAtOnce) {
  Start();
  Result version = Client().GetLatestVersion();
  ASSERT_TRUE(version.IsSuccess());
  EXPECT_EQ(version.Json()["version"], "1.0.0");
  EXPECT_EQ(version.Json()["type"], "0");
  EXPECT_TRUE(Client().GetUserInfo().IsBadAccessTokenError()) << "no one is signed in yet";
  ASSERT_TRUE(SignUp("blocking").IsSuccess());
  EXPECT_EQ(Client().GetUserInfo().InDate(), Client().OwnerInDate());
}

TEST_F(DeliveryTest, AFailedStartLeavesTheClientUninitialisedAndItSendsNothing) {
  Start();  // the store now belongs to the test app
  // Drops the first client before the next one is built; assignment alone would construct the new
  // client while the old one still existed.
  _client.reset();
  _client = std::make_unique<Backend::EmbeddedClient>(Options());
  Backend::Settings other = GameSettings();
  other.appId = "some-other-app";
  Result start = Call([&](auto cb) { Client().Initialize(other, cb); });
  EXPECT_EQ(start.StatusCode(), "401");
  EXPECT_FALSE(Client().IsInitialized());

  // After a refused start, both kinds of call fail as a client request failure: this one through
  // its callback, the next through its return value.
  Result call = Call([&](auto cb) { Client().GetServerTime(cb); });
  EXPECT_TRUE(call.IsClientRequestFailError());
  EXPECT_TRUE(Client().GetLatestVersion().IsClientRequestFailError());

  _client = std::make_unique<Backend::EmbeddedClient>(Options());
  Backend::Settings wrongKey = GameSettings();
  // The app id is the right one here, so the key alone causes the 401.
  wrongKey.signatureKey = "not the signature key";
  EXPECT_EQ(Call([&](auto cb) { Client().Initialize(wrongKey, cb); }).StatusCode(), "401");
  EXPECT_FALSE(Client().IsInitialized());
}

TEST_F(DeliveryTest, AThrowingCallbackDoesNotStopTheOtherAnswers) {
  Start();
  // The capture has to exist before Frame, because the exception is thrown and logged while
  // answers are being delivered.
  Engine::LogCapture log;
  int later = 0;
  Client().GetServerTime([](const Result&) { throw std::runtime_error("game bug"); });
  Client().GetServerTime([&](const Result&) { ++later; });
  Frame();
  EXPECT_EQ(later, 1);
  EXPECT_EQ(log.Count("game bug"), 1);
}

}  // namespace
}  // namespace BackendTest
