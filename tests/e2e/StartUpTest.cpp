// The first road of the whole game, headless on a fresh data folder with the real pack, templates
// and embedded backend: a new player from the title to the lobby, the same player coming back,
// and a day ending while the player sits in the lobby.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "data/Currency.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendHelper.h"
#include "network/server/requests/AccountRequests.h"
#include "platform/backend/Database.h"
#include "platform/backend/SecretFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"
#include "platform/ui/Slider.h"
#include "tables/ShopGold.h"
#include "tests/app/AppFixture.h"
#include "tests/common/MirrorReload.h"
#include "ui/title/Title.h"

namespace {

using namespace AppTest;
namespace Net = Ostrelvane::Network;
using Gateway = Ostrelvane::Network::BackendServer::BackendServer;

constexpr const char* AGREEMENT = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/";

// What a player's account holds that a second start must find again.
struct AccountState {
  std::string userId;
  std::string nickname;
  int32_t level = 0;
  std::string gold, gem, energy;
  bool operator==(const AccountState&) const = default;
};

class e2e : public GameFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    logFile = root / "ostrelvane.log";
    Engine::Log::SetMinLevel(Engine::LogLevel::Debug);  // the file gets every line, the debug ones too
    ASSERT_FALSE(Engine::Log::OpenFile(logFile.string()));
    loads.clear();
    _loadToken = Engine::SceneManager::SceneLoaded().Subscribe(
        [this](Engine::Scene& s) { loads.push_back(s.Name()); });
  }
  void TearDown() override {
    Engine::SceneManager::SceneLoaded().Unsubscribe(_loadToken);
    (void)Engine::Log::OpenFile("");
    Engine::Log::SetMinLevel(Engine::LogLevel::Info);
    GameFixture::TearDown();
  }
  // The game ends and starts again on the same data folder and device.
  void Restart() {
    TearDown();
    keepFolder = true;
    SetUp();
  }

  [[nodiscard]] std::string Scene() { return Engine::SceneManager::GetActiveScene().Name(); }
  [[nodiscard]] Gateway& Server() { return *Network()->server(); }
  [[nodiscard]] bool ButtonsShown() { return Shown(std::string(TITLE) + "Buttons/GuestButton"); }
  [[nodiscard]] bool AgreementShown() { return Shown(std::string(AGREEMENT) + "Agree"); }

  // The player's own row of a table as the backend holds it (null when there is none).
  nlohmann::json Row(const std::string& table) {
    nlohmann::json row;
    Backend().GetMyData(table, [&](const Backend::Result& r) {
      if (r.IsSuccess() && !r.Rows().empty()) row = r.Rows()[0];
    });
    driver->Step();
    return row;
  }

  // The store, through a connection of its own as the operator tool opens it.
  std::unique_ptr<Backend::Database> Store() {
    std::string error;
    auto db = Backend::Database::Open(root / "backend" / Backend::EmbeddedClient::DATABASE_FILE,
                                      Backend::Durability::Full, std::chrono::milliseconds(1000), error);
    EXPECT_NE(db, nullptr) << error;
    return db;
  }
  std::vector<Backend::AccountSummary> Accounts() {
    auto db = Store();
    if (db == nullptr) return {};
    Backend::Result result = Backend::Result::Success();
    auto accounts = db->ListAccounts(result);
    EXPECT_TRUE(result.IsSuccess()) << result.Message();
    return accounts;
  }
  // The account's custom id: the guest button's identity, which is its password too.
  std::string LoginId(const std::string& inDate) {
    auto db = Store();
    if (db == nullptr) return {};
    Backend::Result result = Backend::Result::Success();
    auto account = db->FindAccount(inDate, result);
    return account ? account->loginId : std::string();
  }

  [[nodiscard]] static std::string TokenKey() {
    auto config = Engine::Assets::LoadJson(Net::NetworkManager::CONFIG_KEY);
    return (*config)["tokenKey"].get<std::string>();
  }
  // A secret the backend keeps in the data folder (the guest id, the session token).
  [[nodiscard]] std::optional<std::string> Secret(const char* file) {
    return Backend::SecretFile(root / "backend" / file, TokenKey()).Read();
  }
  [[nodiscard]] std::string LogText() {
    std::ifstream in(logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The live mirrors against the same tables read afresh by a second client: "" when equal.
  std::string ReloadDifferences() {
    return TestCommon::ReloadDifferences(Server(), root / "backend", TestCommon::AssetsDir() / "backend",
                                         TokenKey(), [this] { return serverNow; });
  }

  AccountState State() {
    auto& network = *Network();
    auto value = [&](CurrencyType type) {
      const auto* info = network.data().currency().GetCurrencyInfo(type);
      return info != nullptr ? info->value.ToString() : std::string("<none>");
    };
    return {network.GetUserId(),       network.data().user().nickname(), network.data().user().level(),
            value(CurrencyType::Gold), value(CurrencyType::Gem),         value(CurrencyType::Energy)};
  }

  // The texts of every active widget, found as the dump lists them.
  std::vector<std::string> ShownTexts() {
    Engine::Runtime::Scope scope(driver->World());
    std::vector<std::string> texts;
    const auto dump = Ostrelvane::App::ScenarioRunner::Dump();
    for (const auto& widget : dump["widgets"])
      if (widget.contains("text") && widget["text"].is_string()) texts.push_back(widget["text"]);
    return texts;
  }
  static bool AnyTextHas(const std::vector<std::string>& texts, const std::string& part) {
    for (const auto& text : texts)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  // The new player's road: the guest button, the agreement, enter game, the first battle's
  // scene and its button to the lobby. Records what the title showed, in order, on the way.
  void PlayNewPlayer() {
    StartIn("Title");
    std::vector<std::string> seen;
    std::vector<float> progress;
    int loadingFrames = 0;
    bool subscribed = false;
    auto note = [&](bool holds, const std::string& what) {
      if (holds && std::find(seen.begin(), seen.end(), what) == seen.end()) seen.push_back(what);
    };
    auto watch = [&] {
      if (Scene() == "Loading") ++loadingFrames;
      note(Network() != nullptr, "network");
      note(Ostrelvane::App::TitleRequests::BackendReady(), "backend");
      note(
          Network() != nullptr && Network()->server() != nullptr &&
              Server().GetData<Ostrelvane::Network::BackendServer::Data>(Gateway::SystemTableName) != nullptr,
          "system row");
      if (Scene() == "Title") {
        note(Text(std::string(TITLE) + "Message") == "Signing in...", "signing in");
        note(ButtonsShown(), "buttons");
        note(Text(std::string(TITLE) + "Message") == "login success", "login success");
        note(AgreementShown(), "agreement");
        note(Shown(std::string(TITLE) + "Progress"), "progress");
        note(Text(std::string(TITLE) + "Message") == "Loading game data...", "loading game data");
        if (!subscribed) {
          if (auto* go = driver->Find(std::string(TITLE).substr(0, std::string(TITLE).size() - 1))) {
            auto* title = go->GetComponent<Ostrelvane::UI::Title>();
            if (title != nullptr && title->_progresSlider) {
              title->_progresSlider->OnValueChanged().Subscribe([&](float v) { progress.push_back(v); });
              subscribed = true;
            }
          }
        }
      }
    };
    auto until = [&](const std::function<bool()>& pred, float seconds) {
      return driver->StepUntil(
          [&] {
            watch();
            return pred();
          },
          static_cast<int32_t>(seconds * 60));
    };

    ASSERT_TRUE(until([&] { return ButtonsShown(); }, 10));
    driver->Step();
    ASSERT_TRUE(driver->Click(std::string(TITLE) + "Buttons/GuestButton"));
    ASSERT_TRUE(until([&] { return AgreementShown(); }, 10));
    EXPECT_EQ(Accounts().size(), 1u) << "the guest button made one account";
    driver->StepSeconds(0.5f);
    driver->Click(std::string(AGREEMENT) + "Agree");
    driver->Step();
    EXPECT_TRUE(AgreementShown()) << "agreeing needs both toggles";
    ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + "Terms/Toggle"));
    ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + "Privacy/Toggle"));
    ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + "Agree"));
    ASSERT_TRUE(until([&] { return Scene() == "Game"; }, 20)) << Scene();

    EXPECT_EQ(seen, (std::vector<std::string>{"network", "backend", "signing in", "buttons", "login success",
                                              "agreement", "progress", "system row", "loading game data"}));
    EXPECT_EQ(progress, (std::vector<float>{0.1f, 0.5f, 1.0f}));
    EXPECT_EQ(loads, (std::vector<std::string>{"Title", "Loading", "Game"}))
        << "a new player goes to the first battle, through Loading, once";
    // The battle's scene loads in 3 frames and switches in once its load reads 90 %.
    EXPECT_GE(loadingFrames, 3);
    EXPECT_LE(loadingFrames, 5);

    ASSERT_TRUE(LeaveBattle()) << "the first battle is left by the pause panel's home button";
    driver->StepSeconds(1.2f);
  }

 private:
  uint64_t _loadToken = 0;

 protected:
  std::filesystem::path logFile;
  std::vector<std::string> loads;
};

TEST_F(e2e, NewPlayerReachesLobby) {
  ASSERT_NO_FATAL_FAILURE(PlayNewPlayer());
  auto& network = *Network();

  // One account, made by the guest button with a fresh identity as its id and password.
  const auto accounts = Accounts();
  ASSERT_EQ(accounts.size(), 1u);
  EXPECT_EQ(accounts[0].kind, Backend::AccountKind::Custom);
  EXPECT_EQ(accounts[0].gamerId, network.GetUserId());

  // The first-time values, stored and mirrored; the battle start cleared its tutorial.
  EXPECT_EQ(network.data().user().level(), 1);
  EXPECT_EQ(network.data().user().loginCount(), 1);
  EXPECT_EQ(network.data().user().goldMineRemainCount(), 2);
  const std::string nickname = network.data().user().nickname();
  EXPECT_EQ(nickname.size(), 15u);
  EXPECT_EQ(nickname.rfind("Ostrel_", 0), 0u) << nickname;
  EXPECT_EQ(accounts[0].nickname, nickname);
  EXPECT_EQ(State().energy, "30");
  EXPECT_TRUE(network.data().tutorial().FirstGameStart().clear);
  for (const auto& name : TestCommon::MirrorTableNames()) {
    if (name == Gateway::GoldMineTableName || name == Gateway::BattleRewardTableName) continue;
    EXPECT_TRUE(Row(name).is_object()) << "no row in " << name;
  }
  EXPECT_EQ(Row(Gateway::UserTableName)["goldMineRemainCount"], 2);
  EXPECT_EQ(Row(Gateway::UserTableName)["adGoldMineRemainCount"], 1);
  EXPECT_EQ(Row(Gateway::SystemTableName)["deviceId"], device->DeviceId());

  // The lobby shows the nickname and the currencies, wherever its screen puts them.
  const auto texts = ShownTexts();
  const AccountState state = State();
  EXPECT_TRUE(AnyTextHas(texts, nickname)) << "the lobby does not show the nickname";
  for (const std::string& value : {state.gold, state.gem, state.energy})
    EXPECT_TRUE(AnyTextHas(texts, value)) << "the lobby does not show " << value;

  // Nothing secret reached the log.
  const std::string identity = LoginId(accounts[0].inDate);
  const auto token = Secret(Backend::EmbeddedClient::TOKEN_FILE);
  ASSERT_EQ(identity.size(), 36u) << "a random identifier";
  ASSERT_TRUE(token && !token->empty());
  const std::string log = LogText();
  EXPECT_NE(log.find("started in Title"), std::string::npos) << "the log file was written";
  EXPECT_EQ(log.find(identity), std::string::npos) << "the guest identity is in the log";
  EXPECT_EQ(log.find(*token), std::string::npos) << "the session token is in the log";

  EXPECT_EQ(ReloadDifferences(), "");
}

TEST_F(e2e, ReturningPlayerKeepsAccount) {
  ASSERT_NO_FATAL_FAILURE(PlayNewPlayer());
  const AccountState before = State();
  const auto userRow = Row(Gateway::UserTableName);

  Restart();
  StartIn("Title");
  bool buttons = false, agreement = false;
  ASSERT_TRUE(Until(
      [&] {
        buttons = buttons || ButtonsShown();
        agreement = agreement || AgreementShown();
        return Scene() == "Lobby";
      },
      20));
  EXPECT_FALSE(buttons) << "the stored session signs in without the buttons";
  EXPECT_FALSE(agreement);
  EXPECT_EQ(loads, (std::vector<std::string>{"Title", "Loading", "Lobby"})) << "straight to the lobby";
  driver->StepSeconds(1.2f);

  EXPECT_EQ(State(), before);
  EXPECT_EQ(Accounts().size(), 1u);
  EXPECT_EQ(Row(Gateway::UserTableName)["goldMineRemainCount"], userRow["goldMineRemainCount"]);
  EXPECT_TRUE(AnyTextHas(ShownTexts(), before.nickname));
  EXPECT_EQ(ReloadDifferences(), "");
}

TEST_F(e2e, TheAgreementComesBackAtEveryStartUntilItIsGiven) {
  StartIn("Title");
  ASSERT_TRUE(Until([&] { return ButtonsShown(); }, 10));
  driver->Step();
  ASSERT_TRUE(driver->Click(std::string(TITLE) + "Buttons/GuestButton"));
  ASSERT_TRUE(Until([&] { return AgreementShown(); }, 10));
  // Closed at the popup, once with nothing ticked and once with one box: the kept token signs
  // in at the next start, and the popup is there again.
  for (const char* ticked : {"", "Terms/Toggle"}) {
    SCOPED_TRACE(ticked);
    if (*ticked != 0) {
      ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + ticked));
    }
    Restart();
    StartIn("Title");
    bool buttons = false;
    ASSERT_TRUE(Until(
        [&] {
          buttons = buttons || ButtonsShown();
          return AgreementShown() || Scene() != "Title";
        },
        20));
    ASSERT_TRUE(AgreementShown()) << "the scene is " << Scene();
    EXPECT_FALSE(buttons) << "the kept token signs in without the buttons";
    EXPECT_EQ(loads, std::vector<std::string>{"Title"});
  }
  ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + "Terms/Toggle"));
  ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + "Privacy/Toggle"));
  ASSERT_TRUE(driver->Click(std::string(AGREEMENT) + "Agree"));
  ASSERT_TRUE(Until([&] { return Scene() == "Game"; }, 20)) << Scene();
  EXPECT_EQ(Accounts().size(), 1u);
}

// A player who reached the lobby at 00:59 UTC stays in it past 01:00.
class DailyResetInLobby : public e2e {
 protected:
  static Ostrelvane::Data::DateTime Boundary() {
    return Net::BackendServer::BackendHelper::FromBackendTime(*Backend::ParseTime("2026-03-11T01:00:00Z"));
  }
  void SetUp() override {
    serverNow = *Backend::ParseTime("2026-03-11T00:59:00Z");
    e2e::SetUp();
  }
  // Counts the daily reset requests on their way to the real handler.
  void CountResets() {
    _route = [this](Gateway& server, const Net::RequestHeader& request, const Net::ResponseCallback& answer) {
      ++resetRequests;
      Net::BackendServer::RegisterResetDay(server);
      server.Send(request, [this, answer](std::shared_ptr<Net::ResponseHeader> response) {
        resetCodes.push_back(response->success ? 0 : response->errorCode);
        answer(std::move(response));
      });
      server.Route(ServiceType::ResetDay, _route);
    };
    Server().Route(ServiceType::ResetDay, _route);
  }
  // Steps the lobby for a span of game time, the server's clock going along.
  void Stay(std::chrono::seconds span) {
    for (int64_t second = 0; second < span.count(); ++second) {
      driver->Step(60);
      serverNow += std::chrono::seconds(1);
    }
  }

  int resetRequests = 0;
  std::vector<int32_t> resetCodes;

 private:
  Gateway::Handler _route;
};

TEST_F(DailyResetInLobby, OneResetAcrossTheBoundaryThenRefusedTheSameDay) {
  ASSERT_NO_FATAL_FAILURE(PlayNewPlayer());
  auto& network = *Network();
  ASSERT_LT(network.GetCurrentTime(), Boundary());
  CountResets();
  int days = 0;
  network.OnResetDay.Subscribe([&] { ++days; });
  const auto before = Row(Gateway::UserTableName);

  Stay(std::chrono::minutes(4));
  EXPECT_EQ(resetRequests, 1);
  EXPECT_EQ(resetCodes, std::vector<int32_t>{0});
  EXPECT_EQ(days, 1);
  const auto after = Row(Gateway::UserTableName);
  EXPECT_EQ(after.value("loginCount", 0), before.value("loginCount", 0) + 1);
  EXPECT_EQ(network.data().user().loginCount(), after.value("loginCount", 0));
  EXPECT_NE(after["updatedAt"], before["updatedAt"]);
  EXPECT_GT(network.data().user().resetTime(), Boundary());

  // Asked again the same day: refused, nothing written.
  Net::RequestResetDay again;
  again.type = ServiceType::ResetDay;
  again.currentTime = network.GetCurrentTime();
  std::shared_ptr<Net::ResponseHeader> refused;
  Server().Send(again, [&](std::shared_ptr<Net::ResponseHeader> r) { refused = std::move(r); });
  ASSERT_TRUE(Until([&] { return refused != nullptr; }, 2));
  EXPECT_EQ(refused->errorCode, Net::BackendServer::AccountError::RESET_NOT_DUE);
  EXPECT_EQ(Row(Gateway::UserTableName)["updatedAt"], after["updatedAt"]);
  EXPECT_EQ(days, 1);
  EXPECT_EQ(ReloadDifferences(), "");
}

TEST_F(DailyResetInLobby, AShopWithoutTheDailyGoldOfferResetsNothing) {
  // The pack without a daily gold offer: its one daily row becomes a weekly one.
  auto& tables = TableDb::Database::Default();
  ASSERT_TRUE(TableDb::Pack::LoadComplete(tables, TestCommon::PackPath()));
  int changed = 0;
  Ostrelvane::BGData::ShopGold::ForEachEntity([&](Ostrelvane::BGData::ShopGold& row) {
    if (row.cycle_type() != ShopCycleType::Daily) return;
    row.set_cycle_type(ShopCycleType::Weekly);
    ++changed;
  });
  ASSERT_EQ(changed, 1);

  ASSERT_NO_FATAL_FAILURE(PlayNewPlayer());
  CountResets();
  int days = 0;
  Network()->OnResetDay.Subscribe([&] { ++days; });
  const auto before = Row(Gateway::UserTableName);
  Stay(std::chrono::minutes(3));
  ASSERT_GE(resetRequests, 1);
  EXPECT_EQ(resetCodes, std::vector<int32_t>(static_cast<size_t>(resetRequests), 3000));
  EXPECT_EQ(days, 0);
  EXPECT_EQ(Row(Gateway::UserTableName)["updatedAt"], before["updatedAt"]);
  EXPECT_EQ(ReloadDifferences(), "");
}

}  // namespace
