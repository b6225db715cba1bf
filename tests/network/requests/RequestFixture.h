#pragma once
#include <gtest/gtest.h>

#include <string>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/Currency.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Random.h"
#include "tests/common/GatewayFixture.h"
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

// The gateway fixture with a row in every table the event and mail requests read, and a game
// clock of the test's own rather than the backend's.
class RequestFixture : public GatewayTest::GatewayFixture {
 protected:
  void SetUp() override {
    GatewayFixture::SetUp();
    Engine::Random::Seed(20261227);
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    tables = {"User",       "Currency", "Weapon", "Armor",      "Amulet",
              "Belt",       "Glove",    "Boots",  "Shop",       "Stage",
              "Challenge",  "Tutorial", "Mail",   "Attendance", "SevenDayMission",
              "GrowthFund", "System"};
    gameClock = &clock;
    ASSERT_NO_FATAL_FAILURE(InsertRows({}));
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

  [[nodiscard]] BigInteger Balance(CurrencyType type) const {
    const auto* currency = server->GetData<Gateway::Currency>(Gateway::BackendServer::CurrencyTableName);
    const auto* info = currency != nullptr ? currency->GetCurrencyInfo(type) : nullptr;
    return info != nullptr ? info->value : BigInteger::Zero;
  }

  TestClock clock;
};

}  // namespace RequestTest
