#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/User.h"
#include "platform/engine/Assets.h"
#include "tests/common/MirrorReload.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {

namespace Gateway = Ostrelvane::Network::BackendServer;

inline std::string Filled(const std::string& id, const std::string& value) {
  std::string text = Ostrelvane::Localization::Get(id);
  return text.replace(text.find("{0}"), 3, value);
}

// A signed-in guest on a fresh data folder, the gateway's answers read record by record.
class AccountRequests : public NetworkFixture {
 protected:
  void SetUp() override {
    NetworkFixture::SetUp();
    if (startAt != nullptr) serverNow = *Backend::ParseTime(startAt);
    Start(false);
    ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestGuestLogin(done); }));
  }

  // Runs a queued request to its answer; the answer must come within two seconds of frames.
  template <typename F>
  bool Await(F send) {
    std::optional<bool> answer;
    send([&](bool success) { answer = success; });
    driver->StepUntil([&] { return answer.has_value(); }, 120);
    EXPECT_TRUE(answer.has_value()) << "not answered";
    return answer.value_or(false);
  }

  // Sends a record straight to the gateway and returns its one answer.
  template <typename TResponse, typename TRequest>
  std::shared_ptr<TResponse> Send(TRequest request, ServiceType type) {
    request.type = type;
    std::shared_ptr<Ostrelvane::Network::ResponseHeader> answer;
    int answers = 0;
    server().Send(request, [&](std::shared_ptr<Ostrelvane::Network::ResponseHeader> r) {
      ++answers;
      answer = std::move(r);
    });
    driver->StepUntil([&] { return answers > 0; }, 120);
    driver->Step(2);
    EXPECT_EQ(answers, 1);
    return std::dynamic_pointer_cast<TResponse>(answer);
  }

  bool EnterGame(std::vector<int32_t>* progress = nullptr) {
    return Await([&](auto done) {
      NetworkManager::RequestEnterGame(
          [progress](int32_t p) {
            if (progress != nullptr) progress->push_back(p);
          },
          done);
    });
  }

  // The player's own row of a table as the backend holds it.
  nlohmann::json Row(const std::string& table) {
    nlohmann::json row;
    Backend().GetMyData(table, [&](const Backend::Result& r) {
      if (r.IsSuccess() && !r.Rows().empty()) row = r.Rows()[0];
    });
    driver->Step();
    return row;
  }

  std::string ReloadDifferences() {
    Backend::EmbeddedOptions options;
    options.dataDir = dir.Path() / "data";
    options.seedDir = TestCommon::AssetsDir() / "backend";
    auto config = Engine::Assets::LoadJson(NetworkManager::CONFIG_KEY);
    options.tokenKey = (*config)["tokenKey"].get<std::string>();
    options.clock = [this] { return serverNow; };
    return TestCommon::Describe(TestCommon::ReloadCompare(server(), options, ReloadSettings()));
  }

  // The game's own settings: the data folder belongs to its app id.
  Backend::Settings ReloadSettings() {
    Backend::Settings settings;
    if (const auto& info = server().serverInfo()) {
      settings.appId = info->clientAppId;
      settings.signatureKey = info->signatureKey;
    }
    return settings;
  }

  const char* startAt = nullptr;  // the server clock at the start, else the fixture's
  Gateway::BackendServer& server() { return *manager->server(); }
  Gateway::User& user() { return *server().GetData<Gateway::User>(Gateway::BackendServer::UserTableName); }
  Gateway::Currency& currency() {
    return *server().GetData<Gateway::Currency>(Gateway::BackendServer::CurrencyTableName);
  }
  Ostrelvane::BigInteger Gems() { return currency().GetCurrencyInfo(CurrencyType::Gem)->value; }
};

}  // namespace NetworkTest
