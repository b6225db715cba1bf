#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Localization.h"
#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/User.h"
#include "tests/network/mirrors/MirrorFixture.h"

namespace ItemRequestTest {

namespace Gateway = Ostrelvane::Network::BackendServer;
namespace Network = Ostrelvane::Network;
using S = Gateway::BackendServer;

// A signed-in player whose rows the test writes through the backend, read into the gateway's
// mirrors as entering the game reads them; requests go through the gateway's dispatch.
class ItemFixture : public MirrorTest::MirrorFixture {
 protected:
  // The texts too: a refusal's message is "system_001" filled with the kind and the code.
  void SetUp() override {
    MirrorFixture::SetUp();
    Ostrelvane::Localization::Reset();
    Ostrelvane::Localization::Initialize();
    Ostrelvane::Localization::SetLanguage("en");
  }
  void TearDown() override { Ostrelvane::Localization::Reset(); }

  // Every table the requests touch gets a row: the given columns, or none.
  void Prepare(std::map<std::string, Backend::Param> rows) {
    for (const char* table :
         {S::UserTableName, S::CurrencyTableName, S::WeaponTableName, S::ArmorTableName, S::AmuletTableName,
          S::BeltTableName, S::GloveTableName, S::BootsTableName, S::StageTableName}) {
      Backend::Result r = Call([&](auto cb) { Client().Insert(table, rows[table], cb); });
      ASSERT_TRUE(r.IsSuccess()) << table << ": " << r.Message();
    }
    std::string error;
    ASSERT_TRUE(TestCommon::LoadMirrors(*server, AwaitFrames(), error)) << error;
  }

  // Runs one asynchronous call to its answer, over as many frames as it takes (the chart list
  // answers in several steps).
  TestCommon::AwaitCall AwaitFrames() {
    return [this](const std::function<void(Backend::Client::Callback)>& call) {
      std::optional<Backend::Result> answer;
      call([&](const Backend::Result& r) { answer = r; });
      for (int i = 0; i < 10 && !answer; ++i) Frame();
      return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
    };
  }

  // Sends a request through the gateway, steps frames until it is answered and checks that it is
  // answered exactly once, with the kind's response type.
  template <typename TResponse>
  std::shared_ptr<TResponse> Send(Network::RequestHeader& request, ServiceType type) {
    request.type = type;
    int answers = 0;
    std::shared_ptr<Network::ResponseHeader> answer;
    server->Send(request, [&](const std::shared_ptr<Network::ResponseHeader>& r) {
      ++answers;
      answer = r;
    });
    for (int i = 0; i < 3 && answers == 0; ++i) Frame();
    Frame();
    EXPECT_EQ(answers, 1);
    auto typed = std::dynamic_pointer_cast<TResponse>(answer);
    EXPECT_NE(typed, nullptr);
    return typed ? typed : std::make_shared<TResponse>();
  }

  // The backend's rows of the player, as text, for before/after comparisons.
  std::string Rows() {
    std::string all;
    for (const char* table : {S::UserTableName, S::CurrencyTableName, S::WeaponTableName, S::ArmorTableName,
                              S::AmuletTableName, S::BeltTableName, S::GloveTableName, S::BootsTableName}) {
      Backend::Result r = Call([&](auto cb) { Client().GetMyData(table, cb); });
      all += std::string(table) + ":" + r.Json().dump() + "\n";
    }
    return all;
  }
  // Every mirror field, as text.
  std::vector<std::pair<std::string, std::string>> MirrorState() {
    std::vector<std::pair<std::string, std::string>> all;
    for (const std::string& table : TestCommon::MirrorTableNames()) {
      if (const auto* data = server->GetData<Gateway::Data>(table)) {
        for (auto& field : TestCommon::MirrorFields(*data))
          all.emplace_back(table + "." + field.first, field.second);
      }
    }
    return all;
  }
  // The check after every successful request: the mirrors equal the backend read afresh.
  void ExpectReloadEqual() {
    const auto differences = TestCommon::ReloadCompare(*server, Options(), GameSettings());
    EXPECT_TRUE(differences.empty()) << TestCommon::Describe(differences);
  }

  Gateway::Item& Items(ItemType type) { return *server->GetItemData(type); }
  const Gateway::Item::OwnedItem& Owned(ItemType type, const std::string& id) {
    const auto* owned = Items(type).GetOwnedItem(id);
    EXPECT_NE(owned, nullptr) << id;
    static const Gateway::Item::OwnedItem none;
    return owned != nullptr ? *owned : none;
  }
  std::string Amount(CurrencyType type) {
    return server->GetData<Gateway::Currency>(S::CurrencyTableName)->GetCurrencyInfo(type)->value.ToString();
  }
  Gateway::User& UserMirror() { return *server->GetData<Gateway::User>(S::UserTableName); }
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

}  // namespace ItemRequestTest
