#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "tests/common/BackendFixture.h"

namespace BackendTest {
namespace {

using Backend::Param;
using Backend::Result;

const std::vector<std::string> TABLES = {"User",   "Currency", "Weapon", "Armor",
                                         "Amulet", "Belt",     "Glove",  "Shop"};

std::vector<Backend::TransactionValue> EightRows(int64_t n) {
  std::vector<Backend::TransactionValue> values;
  values.reserve(TABLES.size());
  for (const auto& t : TABLES) values.push_back({t, Param().Set("n", n).Set("pad", std::string(1500, 'x'))});
  return values;
}

// What runs in the child: a client of its own on the same folder, no test framework. Waits for
// each answer by polling frames; exits with a code when something is off.
class ChildClient {
 public:
  ChildClient(Backend::EmbeddedOptions options, const Backend::Settings& settings) {
    options.frameCounter = [this] { return _frame; };
    _client = std::make_unique<Backend::EmbeddedClient>(std::move(options));
    if (!Wait([&](auto cb) { _client->Initialize(settings, cb); }).IsSuccess()) _exit(10);
    if (!Wait([&](auto cb) { _client->LoginWithToken(cb); }).IsSuccess()) _exit(11);
  }
  template <typename Fn>
  Result Wait(Fn&& call) {
    std::optional<Result> answer;
    call([&](const Result& r) { answer = r; });
    while (!answer) {
      ++_frame;
      _client->Poll();
    }
    return *answer;
  }
  Backend::EmbeddedClient& operator*() { return *_client; }

 private:
  int64_t _frame = 0;
  std::unique_ptr<Backend::EmbeddedClient> _client;
};

class CrashTest : public BackendFixture {
 protected:
  void SetUp() override {
    Start();
    ASSERT_TRUE(SignUp("crash-test").IsSuccess());
    for (const auto& t : TABLES)
      ASSERT_TRUE(Call([&](auto cb) { Client().Insert(t, Param(), cb); }).IsSuccess());
    ASSERT_TRUE(Call([&](auto cb) { Client().TransactionWrite(EightRows(0), cb); }).IsSuccess());
    _client.reset();  // the child is the only writer from here on
  }

  // After the crash: a fresh start signs in with the kept token; every row holds the same n.
  int64_t ValueAfterCrash() {
    Start();
    EXPECT_TRUE(Call([&](auto cb) { Client().LoginWithToken(cb); }).IsSuccess());
    std::optional<int64_t> value;
    for (const auto& t : TABLES) {
      Result read = Call([&](auto cb) { Client().GetMyData(t, cb); });
      EXPECT_TRUE(read.IsSuccess()) << read.Message();
      if (!read.IsSuccess() || read.Rows().empty()) return -1;
      int64_t n = read.Rows()[0]["n"];
      if (value) {
        EXPECT_EQ(n, *value) << t << " holds a partial write";
      }
      value = n;
    }
    return value.value_or(-1);
  }
};

TEST_F(CrashTest, AProcessKilledInTheMiddleOfATransactionLeavesNoPartialWrite) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static std::atomic<bool> armed{false};
    auto options = Options();
    // Dies right after the fourth of the eight row updates has gone to SQLite.
    options.rowWrittenHook = [](int64_t written) {
      if (armed && written >= 4) raise(SIGKILL);
    };
    ChildClient client(options, GameSettings());
    armed = true;
    client.Wait([&](auto cb) { (*client).TransactionWrite(EightRows(1), cb); });
    _exit(12);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with " << status;
  EXPECT_EQ(ValueAfterCrash(), 0);
}

TEST_F(CrashTest, EveryConfirmedTransactionSurvivesAKillAtAnyMoment) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    ChildClient client(Options(), GameSettings());
    for (int64_t n = 1;; ++n) {
      if (!client.Wait([&](auto cb) { (*client).TransactionWrite(EightRows(n), cb); }).IsSuccess()) _exit(13);
      // Reported only once the answer was delivered: a confirmed write.
      if (write(fds[1], &n, sizeof n) != sizeof n) _exit(14);
    }
  }
  close(fds[1]);
  int64_t confirmed = 0, n = 0;
  while (confirmed < 40 && read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << status;
  while (read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
  close(fds[0]);

  const int64_t stored = ValueAfterCrash();
  EXPECT_GE(stored, confirmed) << "a confirmed write was lost";
  EXPECT_LE(stored, confirmed + 1);
}

}  // namespace
}  // namespace BackendTest
