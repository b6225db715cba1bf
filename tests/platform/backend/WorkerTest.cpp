#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "tests/common/BackendFixture.h"
#include "tests/common/ClientCall.h"

namespace BackendTest {
namespace {

using Backend::Param;
using Backend::Result;
using nlohmann::json;
using namespace std::chrono_literals;

class BackendWorkerTest : public BackendFixture {
 protected:
  // The stored document of the player's row of a table, read from the file by another connection.
  json StoredRow(const std::string& table) {
    sqlite3* raw = nullptr;
    json doc;
    const auto file = Options().dataDir / Backend::EmbeddedClient::DATABASE_FILE;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(raw, "SELECT doc FROM rows WHERE tbl = ?", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW)
        doc = json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return doc;
  }
};

// The write runs on the worker: it can only go on once the call has returned to the caller, and
// once answered it is in the file.
TEST_F(BackendWorkerTest, ACommittingCallReturnsBeforeItsWorkAndIsStoredWhenAnswered) {
  std::promise<void> returned;
  auto hasReturned = returned.get_future().share();
  std::atomic<bool> sawReturn{false};
  std::atomic<bool> armed{false};
  auto options = Options();
  options.rowWrittenHook = [&](int64_t) {
    if (armed.exchange(false)) sawReturn = hasReturned.wait_for(5s) == std::future_status::ready;
  };
  Start(options);
  ASSERT_TRUE(SignUp("worker").IsSuccess());
  ASSERT_TRUE(Call([&](auto cb) { Client().Insert("Stage", Param(), cb); }).IsSuccess());

  armed = true;
  std::optional<Result> answer;
  Client().TransactionWrite({{"Stage", Param().Set("best", 3)}}, [&](const Result& r) { answer = r; });
  returned.set_value();
  EXPECT_FALSE(answer.has_value());
  Frame();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->IsSuccess()) << answer->Message();
  EXPECT_TRUE(sawReturn) << "the commit ran inside the call";
  EXPECT_EQ(StoredRow("Stage"), json({{"best", 3}}));
}

// Calls keep their order on the worker, each reads the clock as it was at its call, and a client
// dropped with work queued finishes that work first.
TEST_F(BackendWorkerTest, QueuedWorkKeepsCallOrderAndTheCallsClockAndEndsBeforeTheClient) {
  Start();
  ASSERT_TRUE(SignUp("queued").IsSuccess());
  ASSERT_TRUE(Call([&](auto cb) { Client().Insert("Stage", Param(), cb); }).IsSuccess());
  const Backend::TimePoint callTime = _now;
  std::optional<std::string> serverTime;
  Client().GetServerTime([&](const Result& r) { serverTime = r.Json().value("utcTime", ""); });
  _now += 1h;  // moves after the call: the answer keeps the call's time
  for (int n = 1; n <= 20; ++n) Client().TransactionWrite({{"Stage", Param().Set("best", n)}}, nullptr);
  Frame();
  EXPECT_EQ(serverTime, Backend::FormatTime(callTime));

  for (int n = 21; n <= 40; ++n) Client().TransactionWrite({{"Stage", Param().Set("best", n)}}, nullptr);
  _client.reset();  // no poll: the queued writes still end in the file, the last one last
  EXPECT_EQ(StoredRow("Stage"), json({{"best", 40}}));
}

// Two clients on one store, each driven from its own thread with its own frames, writing at once.
TEST_F(BackendWorkerTest, TwoClientsWritingAtOnceFromTwoThreadsLoseNoWrite) {
  Start();
  struct Device {
    int64_t frame = 0;
    std::unique_ptr<Backend::EmbeddedClient> client;
    Result Wait(const std::function<void(Backend::Client::Callback)>& call) {
      return TestCommon::CallAndPoll(*client, frame, call);
    }
  };
  auto play = [this](Device& device, const std::string& id, int& granted) {
    auto options = Options();
    options.frameCounter = [&device] { return device.frame; };
    device.client = std::make_unique<Backend::EmbeddedClient>(options);
    auto& c = *device.client;
    if (!device.Wait([&](auto cb) { c.Initialize(GameSettings(), cb); }).IsSuccess()) return;
    if (!device.Wait([&](auto cb) { c.CustomSignUp(id, id, cb); }).IsSuccess()) return;
    if (!device.Wait([&](auto cb) { c.Insert("Stage", Param(), cb); }).IsSuccess()) return;
    for (int n = 1; n <= 30; ++n) {
      c.TransactionWrite({{"Stage", Param().Set("best", n)}},
                         [&granted](const Result& r) { granted += r.IsSuccess(); });
      ++device.frame;
      c.Poll();
    }
    device.Wait([&](auto cb) { c.GetServerTime(cb); });
  };
  Device a, b;
  int grantedA = 0, grantedB = 0;
  std::thread other([&] { play(b, "device-b", grantedB); });
  play(a, "device-a", grantedA);
  other.join();
  EXPECT_EQ(grantedA, 30);
  EXPECT_EQ(grantedB, 30);
  for (Device* device : {&a, &b}) {
    Result read = device->Wait([&](auto cb) { device->client->GetMyData("Stage", cb); });
    ASSERT_EQ(read.Rows().size(), 1U);
    EXPECT_EQ(read.Rows()[0]["best"], 30);
  }
}

}  // namespace
}  // namespace BackendTest
