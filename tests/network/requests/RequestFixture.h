#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Currency.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Random.h"
#include "platform/tabledb/Database.h"
#include "tests/common/BackendFixture.h"
#include "tests/common/MirrorReload.h"

namespace RequestTest {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;

// The game time the handlers read, set by the test.
class TestClock final : public Ostrelvane::Data::IGameClock {
 public:
  [[nodiscard]] DateTime GameTime() const override { return now; }
  [[nodiscard]] double RealTime() const override { return 0; }
  DateTime now{};
};

[[nodiscard]] inline DateTime At(const char* text) {
  return Gateway::BackendHelper::FromBackendTime(*Backend::ParseTime(text));
}

// A signed-in player on a real embedded backend in a temporary folder with a row in every table,
// the real pack, and a gateway whose mirrors were read from the backend as the enter-game request
// reads them.
class RequestFixture : public BackendTest::BackendFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Engine::Random::Seed(20261227);
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    Start();
    ASSERT_TRUE(SignUp("request-player").IsSuccess());
    for (const auto& table :
         {"User", "Currency", "Weapon", "Armor", "Amulet", "Belt", "Glove", "Boots", "Shop", "Stage",
          "Challenge", "Tutorial", "Mail", "Attendance", "SevenDayMission", "GrowthFund", "System"}) {
      const std::string name(table);
      ASSERT_TRUE(Call([&](auto cb) { Client().Insert(name, Backend::Param(), cb); }).IsSuccess()) << name;
    }
    Reload();
  }

  // Writes columns of the player's row of a table straight to the backend (the account's past).
  void WriteRow(const std::string& table, const Backend::Param& param) {
    Backend::Result rows = Call([&](auto cb) { Client().GetMyData(table, cb); });
    ASSERT_TRUE(rows.IsSuccess());
    ASSERT_TRUE(Call([&](auto cb) {
                  Client().Update(table, rows.InDate(), Client().OwnerInDate(), param, cb);
                }).IsSuccess());
  }

  // A fresh gateway over the client with the mirrors read from the backend.
  void Reload() {
    server = std::make_unique<Gateway::BackendServer>(Client());
    server->SetGameClock(&clock);
    std::string error;
    ASSERT_TRUE(TestCommon::LoadMirrors(*server, Await(), error)) << error;
  }

  // Runs one asynchronous call to its answer, stepping frames (a chain of calls takes several).
  TestCommon::AwaitCall Await() {
    return [this](const std::function<void(Backend::Client::Callback)>& call) {
      std::optional<Backend::Result> answer;
      call([&](const Backend::Result& r) { answer = r; });
      for (int i = 0; i < 50 && !answer; ++i) Frame();
      return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
    };
  }

  // Sends a request through the gateway and steps frames until it is answered (once).
  template <typename TResponse, typename TRequest>
  std::shared_ptr<TResponse> Send(TRequest request, ServiceType type) {
    request.type = type;
    std::shared_ptr<Ostrelvane::Network::ResponseHeader> answer;
    int answers = 0;
    server->Send(request, [&](std::shared_ptr<Ostrelvane::Network::ResponseHeader> r) {
      answer = std::move(r);
      ++answers;
    });
    for (int i = 0; i < 20 && answer == nullptr; ++i) Frame();
    for (int i = 0; i < 3; ++i) Frame();  // a late second answer would show here
    EXPECT_EQ(answers, 1);
    auto typed = std::dynamic_pointer_cast<TResponse>(answer);
    EXPECT_NE(typed, nullptr);
    return typed;
  }

  // The mirrors equal what a fresh read of the backend gives.
  void ExpectStored() {
    auto differences = TestCommon::ReloadCompare(*server, Options(), GameSettings());
    EXPECT_TRUE(differences.empty()) << TestCommon::Describe(differences);
  }

  // Every mirror field, to show that a refused request changed nothing.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> Snapshot() const {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& name : TestCommon::MirrorTableNames()) {
      if (const auto* data = server->GetData<Gateway::Data>(name)) {
        for (auto& field : TestCommon::MirrorFields(*data))
          all.emplace_back(name + "." + field.first, field.second);
      }
    }
    return all;
  }

  [[nodiscard]] BigInteger Balance(CurrencyType type) const {
    const auto* currency = server->GetData<Gateway::Currency>(Gateway::BackendServer::CurrencyTableName);
    const auto* info = currency != nullptr ? currency->GetCurrencyInfo(type) : nullptr;
    return info != nullptr ? info->value : BigInteger::Zero;
  }

  TestClock clock;
  std::unique_ptr<Gateway::BackendServer> server;
};

}  // namespace RequestTest
