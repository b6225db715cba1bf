#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/server/BackendServer.h"
#include "platform/backend/DateTime.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Assets.h"
#include "tests/common/ClientCall.h"
#include "tests/network/Fixture.h"
#include "ui/framework/ButtonActionPopup.h"

namespace TestCommon {

using Ostrelvane::Network::NetworkManager;

// The game's network manager over a data folder whose guest account the test made beforehand
// through a backend client of its own, as an earlier session leaves it: that client signs in a
// new guest, writes the rows and operator posts the test gives, and closes, its session file
// kept. The game then signs in with that stored session and enters.
class GuestFixture : public NetworkTest::NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    auto config = Engine::Assets::LoadJson(NetworkManager::CONFIG_KEY);
    ASSERT_TRUE(config && config->contains("tokenKey"));
    tokenKey = (*config)["tokenKey"].get<std::string>();
    serverNow = startClock;
  }

  // The app closed and started again on the same data folder, the server's clock where it was.
  void Restart() {
    startClock = serverNow;
    TearDown();
    SetUp();
  }

  // The test's own client on the game's data folder and session key, at the server's clock.
  Backend::EmbeddedOptions GuestOptions() {
    Backend::EmbeddedOptions options;
    options.dataDir = dir.Path() / "data";
    options.seedDir = TestCommon::AssetsDir() / "backend";
    options.tokenKey = tokenKey;
    options.clock = [this] { return serverNow; };
    options.frameCounter = [this] { return guestFrame; };
    return options;
  }
  // The game's own app id and signature key (those of its first server).
  static Backend::Settings GuestSettings() {
    namespace Gateway = Ostrelvane::Network::BackendServer;
    const auto info = Gateway::BackendServerSettings::Load()->GetServerInfo(Gateway::ServerType::Server1);
    EXPECT_TRUE(info.has_value());
    Backend::Settings settings;
    if (!info) return settings;
    settings.appId = info->clientAppId;
    settings.signatureKey = info->signatureKey;
    return settings;
  }

  // Signs in a new guest through the test's own client, writes `rows` (table to columns) and
  // the operator's `posts`, and closes the client; `guestInDate` is the account's creation.
  void PrepareGuest(const std::map<std::string, Backend::Param>& rows,
                    const std::vector<Backend::PostContent>& posts = {}) {
    Backend::EmbeddedClient own(GuestOptions());
    auto call = [&](const std::function<void(Backend::Client::Callback)>& fn) {
      return TestCommon::CallAndPoll(own, guestFrame, fn);
    };
    ASSERT_TRUE(call([&](auto cb) { own.Initialize(GuestSettings(), cb); }).IsSuccess());
    ASSERT_TRUE(call([&](auto cb) { own.GuestLogin(cb); }).IsSuccess());
    for (const auto& [table, param] : rows)
      ASSERT_TRUE(call([&, t = table, p = param](auto cb) { own.Insert(t, p, cb); }).IsSuccess()) << table;
    for (const auto& post : posts) ASSERT_TRUE(own.AddPost(Backend::PostType::Admin, post).IsSuccess());
    guestInDate = own.OwnerInDate();
    // A moment later the game signs in.
    serverNow += std::chrono::seconds(1);
  }

  // The game signs in with the stored session, then enters (the data load), each answered once.
  void SignInAndEnter() {
    // The answers are kept by the callbacks too, so one that comes after a failed check writes
    // into live memory.
    auto login = std::make_shared<std::vector<bool>>();
    auto enter = std::make_shared<std::vector<bool>>();
    NetworkManager::RequestLoginWithToken([login](bool ok) { login->push_back(ok); });
    ASSERT_TRUE(driver->StepUntil([&] { return !login->empty(); }, 240));
    ASSERT_EQ(*login, std::vector<bool>{true});
    NetworkManager::RequestEnterGame(nullptr, [enter](bool ok) { enter->push_back(ok); });
    ASSERT_TRUE(driver->StepUntil([&] { return !enter->empty(); }, 240));
    ASSERT_EQ(*enter, std::vector<bool>{true});
  }

  // Runs a queued request to its answer, one frame at a time; true when it succeeded.
  template <typename F>
  bool Await(F send) {
    auto answer = std::make_shared<std::optional<bool>>();
    send([answer](bool success, auto&&...) { *answer = success; });
    driver->StepUntil([&] { return answer->has_value(); }, 240);
    EXPECT_TRUE(answer->has_value()) << "not answered";
    return answer->value_or(false);
  }

  // Closes the error dialogs a refusal opened.
  static void CloseDialog() {
    using Ostrelvane::UI::ButtonActionPopup;
    while (ButtonActionPopup::ErrorPopup() != nullptr && ButtonActionPopup::ErrorPopup()->IsShow())
      ButtonActionPopup::ErrorPopup()->OnOk();
  }

  Backend::TimePoint startClock = *Backend::ParseTime("2026-03-10T08:00:00Z");
  std::string tokenKey;
  std::string guestInDate;
  int64_t guestFrame = 0;
};

}  // namespace TestCommon
