#pragma once
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Localization.h"
#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "tests/common/MirrorReload.h"
#include "tests/network/mirrors/MirrorFixture.h"

namespace GatewayTest {

namespace Gateway = Ostrelvane::Network::BackendServer;
namespace Network = Ostrelvane::Network;
using S = Gateway::BackendServer;

// The game time the handlers read: the fixture's backend clock.
class FixtureClock final : public Ostrelvane::Data::IGameClock {
 public:
  explicit FixtureClock(const Backend::TimePoint* now) : _now(now) {}
  [[nodiscard]] Ostrelvane::Data::DateTime GameTime() const override {
    return Gateway::BackendHelper::FromBackendTime(*_now);
  }
  [[nodiscard]] double RealTime() const override { return 0; }

 private:
  const Backend::TimePoint* _now;
};

// A signed-in player whose rows the test writes through the backend, read into the gateway's
// mirrors as entering the game reads them; requests go through the gateway's dispatch at the
// fixture's clock. Each check compares the backend's rows and every mirror field.
class GatewayFixture : public MirrorTest::MirrorFixture {
 protected:
  // The texts too: a refusal's message is "system_001" filled with the kind and the code.
  void SetUp() override {
    MirrorFixture::SetUp();
    Ostrelvane::Localization::Reset();
    Ostrelvane::Localization::Initialize();
    Ostrelvane::Localization::SetLanguage("en");
    server->SetGameClock(&_clock);
  }
  void TearDown() override { Ostrelvane::Localization::Reset(); }

  // The player's tables the requests read and write; a fixture may name others before Prepare.
  std::vector<const char*> tables = {S::UserTableName,      S::CurrencyTableName, S::StageTableName,
                                     S::ChallengeTableName, S::ShopTableName,     S::TutorialTableName,
                                     S::WeaponTableName,    S::ArmorTableName,    S::AmuletTableName,
                                     S::BeltTableName,      S::GloveTableName,    S::BootsTableName};

  // Every table gets a row: the given columns, or none.
  void InsertRows(std::map<std::string, Backend::Param> rows) {
    for (const char* table : tables) {
      Backend::Result r = Call([&](auto cb) { Client().Insert(table, rows[table], cb); });
      ASSERT_TRUE(r.IsSuccess()) << table << ": " << r.Message();
    }
  }
  // The gateway's mirrors read from the backend, as entering the game reads them.
  void LoadMirrors() {
    std::string error;
    ASSERT_TRUE(TestCommon::LoadMirrors(*server, AwaitFrames(), error)) << error;
  }
  void Prepare(std::map<std::string, Backend::Param> rows) {
    ASSERT_NO_FATAL_FAILURE(InsertRows(std::move(rows)));
    LoadMirrors();
  }
  // A fresh gateway over the client, at `gameClock`, with the mirrors read from the backend.
  void Reload() {
    server = std::make_unique<Gateway::BackendServer>(Client());
    server->SetGameClock(gameClock);
    LoadMirrors();
  }

  // A new signed-in player with its own gateway, for each case of a table.
  void Fresh(std::map<std::string, Backend::Param> rows) {
    ASSERT_TRUE(SignUp("gateway-player-" + std::to_string(++_players)).IsSuccess());
    ASSERT_NO_FATAL_FAILURE(InsertRows(std::move(rows)));
    Reload();
  }

  // Runs one asynchronous call to its answer, over as many frames as it takes (the chart list
  // answers in several steps).
  TestCommon::AwaitCall AwaitFrames() {
    return [this](const std::function<void(Backend::Client::Callback)>& call) {
      std::optional<Backend::Result> answer;
      call([&](const Backend::Result& r) { answer = r; });
      for (int i = 0; i < 50 && !answer; ++i) Frame();
      return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
    };
  }

  // Sends a request of its own kind through the gateway, steps frames until it is answered and
  // a few more (a late second answer would show), and checks that it is answered exactly once,
  // with the kind's response type.
  template <typename TResponse>
  std::shared_ptr<TResponse> Send(const Network::RequestHeader& request) {
    int answers = 0;
    std::shared_ptr<Network::ResponseHeader> answer;
    server->Send(request, [&](const std::shared_ptr<Network::ResponseHeader>& r) {
      ++answers;
      answer = r;
    });
    for (int i = 0; i < 20 && answers == 0; ++i) Frame();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(answers, 1);
    auto typed = std::dynamic_pointer_cast<TResponse>(answer);
    EXPECT_NE(typed, nullptr);
    return typed ? typed : std::make_shared<TResponse>();
  }
  // The same, as the kind `type`.
  template <typename TResponse, typename TRequest>
  std::shared_ptr<TResponse> Send(TRequest&& request, ServiceType type) {
    request.type = type;
    return Send<TResponse>(static_cast<const Network::RequestHeader&>(request));
  }

  // The player's stored row of a table (null when there is none).
  nlohmann::json Row(const std::string& table) {
    Backend::Result r = Call([&](auto cb) { Client().GetMyData(table, cb); });
    return r.Rows().empty() ? nlohmann::json() : r.Rows()[0];
  }
  // The backend's rows of the player, as text, for before/after comparisons.
  std::string Rows() {
    std::string all;
    for (const char* table : tables) {
      Backend::Result r = Call([&](auto cb) { Client().GetMyData(table, cb); });
      all += std::string(table) + ":" + r.Json().dump() + "\n";
    }
    return all;
  }
  // Every mirror field, as text.
  std::vector<std::pair<std::string, std::string>> MirrorState() {
    std::vector<std::pair<std::string, std::string>> all;
    for (const std::string& table : TestCommon::MirrorTableNames())
      if (const auto* data = server->GetData<Gateway::Data>(table))
        for (auto& field : TestCommon::MirrorFields(*data))
          all.emplace_back(table + "." + field.first, field.second);
    return all;
  }
  // The check after every successful request: the mirrors equal the backend read afresh.
  void ExpectReloadEqual() {
    const auto differences = TestCommon::ReloadCompare(*server, Options(), GameSettings());
    EXPECT_TRUE(differences.empty()) << TestCommon::Describe(differences);
  }
  // A refusal: its "{kind}{code}" text, and the backend rows and mirrors as they were.
  template <typename TResponse>
  void ExpectRefused(Network::RequestHeader& request, ServiceType type, int32_t code,
                     const std::string& name) {
    SCOPED_TRACE(name);
    const std::string rows = Rows();
    const auto mirrors = MirrorState();
    auto answer = Send<TResponse>(request, type);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, code);
    EXPECT_EQ(answer->message, S::ErrorText(type, code));
    EXPECT_NE(answer->message.find(fmt::format("{}{}", static_cast<int32_t>(type), code)), std::string::npos)
        << answer->message;
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(MirrorState(), mirrors);
  }

  Gateway::Item& Items(ItemType type) { return *server->GetItemData(type); }
  const Gateway::Item::OwnedItem& Owned(ItemType type, const std::string& id) {
    const auto* owned = Items(type).GetOwnedItem(id);
    EXPECT_NE(owned, nullptr) << id;
    static const Gateway::Item::OwnedItem none;
    return owned != nullptr ? *owned : none;
  }
  std::string Amount(CurrencyType type) {
    const auto* info = server->GetData<Gateway::Currency>(S::CurrencyTableName)->GetCurrencyInfo(type);
    return info != nullptr ? info->value.ToString() : "none";
  }
  Gateway::User& UserMirror() { return *server->GetData<Gateway::User>(S::UserTableName); }
  Gateway::Stage& StageMirror() { return *server->GetData<Gateway::Stage>(S::StageTableName); }
  Ostrelvane::Data::DateTime Now() const { return Gateway::BackendHelper::FromBackendTime(_now); }

  FixtureClock _clock{&_now};
  // The game time the gateways of Reload and Fresh read.
  Ostrelvane::Data::IGameClock* gameClock = &_clock;
  int _players = 0;
};

// Column builders for the rows a test prepares.
inline Backend::Param Amounts(const std::vector<std::pair<CurrencyType, int64_t>>& amounts) {
  Backend::Param p;
  for (const auto& [type, value] : amounts)
    p.Set(std::string(TableDb::EnumName(type)), Gateway::BackendHelper::ConvertCurrencyParam(value));
  return p;
}
struct Piece {
  std::string id;
  int32_t idx;
  int32_t level;
};
// Items of one kind; a piece with idx 0 is a free slot.
inline Backend::Param Pieces(const std::string& prefix, const std::vector<Piece>& pieces,
                             const std::string& equipped = "") {
  Backend::Param p;
  for (const auto& piece : pieces) {
    const std::string column = Gateway::BackendHelper::Column(prefix, piece.id);
    if (piece.idx == 0)
      p.Set(column, "");
    else
      p.Set(column, Gateway::BackendHelper::ConvertItemParam(piece.idx, piece.level));
  }
  if (!equipped.empty()) p.Set(Gateway::BackendHelper::ItemEquiped, equipped);
  return p;
}

}  // namespace GatewayTest
