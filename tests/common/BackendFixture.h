#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/EmbeddedClient.h"
#include "tests/common/TempDir.h"

namespace BackendTest {

// A real embedded backend in a temporary data folder, seeded from assets/backend, with a frame
// counter and a settable clock. Frame() advances one frame and polls, as the game loop will.
class BackendFixture : public ::testing::Test {
 protected:
  static constexpr const char* TOKEN_KEY = "test token key setting";

  BackendFixture() { _now = *Backend::ParseTime("2024-05-01T09:00:00.000000Z"); }

  Backend::EmbeddedOptions Options() {
    Backend::EmbeddedOptions o;
    o.dataDir = _dir.Path() / "data";
    o.seedDir = TestCommon::AssetsDir() / "backend";
    o.tokenKey = TOKEN_KEY;
    o.clock = [this] { return _now; };
    o.frameCounter = [this] { return _frame; };
    o.redeemServerAccessCode = [this](const std::string& code) -> std::optional<std::string> {
      auto it = _accessCodes.find(code);
      if (it == _accessCodes.end()) return std::nullopt;
      std::string player = it->second;
      _accessCodes.erase(it);  // single use, like the games service's codes
      return player;
    };
    return o;
  }

  // A started client on the fixture's folder (replacing any earlier one: a restart).
  Backend::EmbeddedClient& Start(Backend::EmbeddedOptions options) {
    _client.reset();
    _client = std::make_unique<Backend::EmbeddedClient>(std::move(options));
    Backend::Result r = Call([&](auto cb) { _client->Initialize(GameSettings(), cb); });
    EXPECT_TRUE(r.IsSuccess()) << r.Message();
    EXPECT_TRUE(_client->IsInitialized());
    return *_client;
  }
  Backend::EmbeddedClient& Start() { return Start(Options()); }

  Backend::Settings GameSettings() const {
    Backend::Settings s;
    s.appId = "ostrelvane-test";
    s.signatureKey = "test signature key";
    s.timeout = _timeout;
    return s;
  }

  void Frame() {
    ++_frame;
    if (_client) _client->Poll();
  }

  // Makes one asynchronous call on a client and returns its answer, checking that it is not
  // answered inside the call and is answered exactly once by the next frame's poll.
  template <typename Fn>
  Backend::Result CallOn(Backend::EmbeddedClient& client, Fn&& call) {
    std::optional<Backend::Result> answer;
    int calls = 0;
    call([&](const Backend::Result& r) {
      answer = r;
      ++calls;
    });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    ++_frame;
    client.Poll();
    EXPECT_EQ(calls, 1) << "not answered exactly once by the next poll";
    return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
  }
  template <typename Fn>
  Backend::Result Call(Fn&& call) {
    return CallOn(*_client, std::forward<Fn>(call));
  }

  // A second client on the same store, as another device would reach the backend.
  std::unique_ptr<Backend::EmbeddedClient> StartSecond(Backend::EmbeddedOptions options) {
    auto second = std::make_unique<Backend::EmbeddedClient>(std::move(options));
    Backend::Result r = CallOn(*second, [&](auto cb) { second->Initialize(GameSettings(), cb); });
    EXPECT_TRUE(r.IsSuccess()) << r.Message();
    return second;
  }

  Backend::EmbeddedClient& Client() { return *_client; }

  // Signs up a new custom account (id doubles as password, as the game's guest button does).
  Backend::Result SignUp(const std::string& id) {
    return Call([&](auto cb) { _client->CustomSignUp(id, id, cb); });
  }

  TestCommon::TempDir _dir;
  std::unique_ptr<Backend::EmbeddedClient> _client;
  Backend::TimePoint _now;
  int64_t _frame = 0;
  std::chrono::seconds _timeout{30};
  std::map<std::string, std::string> _accessCodes;  // games-service code -> player id
};

}  // namespace BackendTest
