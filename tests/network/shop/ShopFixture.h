#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Random.h"
#include "platform/tabledb/Database.h"
#include "tests/common/BackendFixture.h"
#include "tests/common/MirrorReload.h"

namespace ShopTest {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;

// The real pack, a signed-in account on a real embedded backend in a temporary folder, and a
// gateway over it whose game clock is the fixture's. A test fills `rows` and calls Enter, which
// writes them and reads the mirrors as the enter-game request does.
class ShopFixture : public BackendTest::BackendFixture, public Ostrelvane::Data::IGameClock {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Engine::Random::Seed(20260310);
    Backend::EmbeddedOptions options = Options();
    if (seedDir) options.seedDir = *seedDir;
    Start(options);
    ASSERT_TRUE(SignUp("shop-player").IsSuccess());
    server = std::make_unique<Gateway::BackendServer>(Client());
    server->SetGameClock(this);
  }

  [[nodiscard]] DateTime GameTime() const override { return BackendHelper::FromBackendTime(_now); }
  [[nodiscard]] double RealTime() const override { return 0; }
  [[nodiscard]] DateTime Now() const { return GameTime(); }
  void Advance(std::chrono::milliseconds by) { _now += by; }

  // Runs one call of the fixture's client to its answer, polling as many frames as it takes.
  TestCommon::AwaitCall Await() {
    return [this](const std::function<void(Backend::Client::Callback)>& call) {
      std::optional<Backend::Result> answer;
      call([&](const Backend::Result& r) { answer = r; });
      for (int i = 0; i < 20 && !answer; ++i) Frame();
      return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
    };
  }

  void Enter() {
    using S = Gateway::BackendServer;
    for (const char* name :
         {S::UserTableName, S::CurrencyTableName, S::WeaponTableName, S::ArmorTableName, S::AmuletTableName,
          S::BeltTableName, S::GloveTableName, S::BootsTableName, S::ShopTableName, S::StageTableName}) {
      Backend::Result r = Call([&](auto cb) { Client().Insert(name, rows[name], cb); });
      ASSERT_TRUE(r.IsSuccess()) << name << ": " << r.Message();
    }
    std::string error;
    ASSERT_TRUE(TestCommon::LoadMirrors(*server, Await(), error)) << error;
  }

  // Sends one request through the gateway and runs frames until it is answered (at most a few).
  template <typename TResponse>
  std::shared_ptr<TResponse> Send(const Ostrelvane::Network::RequestHeader& request) {
    std::shared_ptr<TResponse> answer;
    int answers = 0;
    server->Send(request, [&](std::shared_ptr<Ostrelvane::Network::ResponseHeader> r) {
      answer = std::dynamic_pointer_cast<TResponse>(r);
      ++answers;
    });
    for (int i = 0; i < 3 && answers == 0; ++i) Frame();
    EXPECT_EQ(answers, 1);
    EXPECT_NE(answer, nullptr);
    return answer ? answer : std::make_shared<TResponse>();
  }

  // The player's stored rows of the tables a shop request writes.
  nlohmann::json StoredRows() {
    nlohmann::json all;
    using S = Gateway::BackendServer;
    for (const char* name :
         {S::CurrencyTableName, S::WeaponTableName, S::ArmorTableName, S::AmuletTableName, S::BeltTableName,
          S::GloveTableName, S::BootsTableName, S::ShopTableName, S::UserTableName}) {
      Backend::Result r = Call([&](auto cb) { Client().GetMyData(name, cb); });
      all[name] = r.Rows().empty() ? nlohmann::json() : r.Rows()[0];
    }
    return all;
  }

  void ExpectReloadSame() {
    const auto differences = TestCommon::ReloadCompare(*server, Options(), GameSettings());
    EXPECT_TRUE(differences.empty()) << TestCommon::Describe(differences);
  }

  static Backend::Param Amount(int64_t value) {
    return BackendHelper::ConvertCurrencyParam(BigInteger(value));
  }

 public:
  // `count` entries of one equipment kind, the first `freeSlots` of them consumed pieces.
  void FillKind(const char* table, const char* prefix, int32_t rowIdx, int32_t count, int32_t freeSlots) {
    for (int32_t i = 0; i < count; ++i) {
      const std::string id = fmt::format("{:06x}", 0x100000 + i);
      rows[table].Set(BackendHelper::Column(prefix, id),
                      BackendHelper::ConvertItemParam(i < freeSlots ? 0 : rowIdx, 1));
    }
  }

  // Every equipment kind so, each with a row of its own.
  void FillAllKinds(int32_t count, int32_t freeSlots) {
    using S = Gateway::BackendServer;
    FillKind(S::WeaponTableName, BackendHelper::WeaponPrefix, 300101, count, freeSlots);
    FillKind(S::ArmorTableName, BackendHelper::ArmorPrefix, 310101, count, freeSlots);
    FillKind(S::AmuletTableName, BackendHelper::AmuletPrefix, 330101, count, freeSlots);
    FillKind(S::BeltTableName, BackendHelper::BeltPrefix, 320101, count, freeSlots);
    FillKind(S::GloveTableName, BackendHelper::GlovePrefix, 350101, count, freeSlots);
    FillKind(S::BootsTableName, BackendHelper::BootsPrefix, 340101, count, freeSlots);
  }

 protected:
  std::unique_ptr<Gateway::BackendServer> server;
  std::map<std::string, Backend::Param> rows;
  // Set before SetUp: the backend's seed folder in place of the authored one.
  std::optional<std::filesystem::path> seedDir;
};

}  // namespace ShopTest
