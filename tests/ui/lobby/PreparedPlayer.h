#pragma once
// A returning player: the account made and its rows written through a client of its own on the
// embedded backend before the game starts, then signed in by the title chain into the lobby.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/ui/RectTransform.h"
#include "tests/common/GuestAccount.h"
#include "tests/ui/lobby/LobbyFixture.h"

namespace LobbyTest {

namespace Gateway = Ostrelvane::Network::BackendServer;

struct Player {
  int32_t level = 1;
  int32_t bestChapter = 2;
  int64_t energy = 30;
  int64_t gold = 1000;
  int64_t gem = 1000;
  // More columns of the player's rows, by table ("User", "Stage", ...).
  std::map<std::string, nlohmann::json> columns;
};

class PreparedLobby : public LobbyFixture {
 protected:
  [[nodiscard]] std::string TokenKey() const {
    auto config = Engine::Assets::LoadJson(Ostrelvane::Network::NetworkManager::CONFIG_KEY);
    return config && config->contains("tokenKey") ? (*config)["tokenKey"].get<std::string>() : std::string();
  }
  [[nodiscard]] Backend::TimePoint Ago(std::chrono::seconds span) const { return serverNow - span; }

  // Each reward of a row of slots (patrol, fast patrol, mail): its amount sits under its slot, not
  // over the slot's frame, and inside the box.
  void ExpectAmountsUnderTheSlots(const std::string& box) {
    auto rectOf = [](Engine::GameObject& go) { return go.GetComponent<Gui::RectTransform>()->ScreenRect(); };
    Engine::GameObject* frame = driver->Find(box);
    Engine::GameObject* list = driver->Find(box + "/List");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(list, nullptr);
    const Engine::Rect inside = rectOf(*frame);
    ASSERT_FALSE(list->GetTransform().Children().empty());
    for (Engine::Transform* row : list->GetTransform().Children()) {
      Engine::GameObject* slot = driver->Find(box + "/List/" + row->GetGameObject().Name() + "/Slot");
      Engine::GameObject* count = driver->Find(box + "/List/" + row->GetGameObject().Name() + "/Count");
      ASSERT_NE(slot, nullptr);
      ASSERT_NE(count, nullptr);
      const Engine::Rect s = rectOf(*slot);
      const Engine::Rect c = rectOf(*count);
      EXPECT_LE(c.y + c.height, s.y + 0.5f) << "the amount over the slot's frame";
      EXPECT_GE(c.y, inside.y - 0.5f) << "the amount out of its box";
    }
  }

  void PrepareAccount(const Player& player) {
    using Gateway::BackendHelper;
    Backend::Param user;
    user.Set("level", player.level)
        .Set("exp", 0)
        .Set("bestPlayTime", 100)
        .Set("resetTime", BackendHelper::ToBackendTime(BackendHelper::FromBackendTime(serverNow)))
        .Set(BackendHelper::GemEnergeRechargeRemainCount, 3)
        .Set(BackendHelper::AdEnergeRechargeRemainCount, 3);
    Backend::Param stage;
    stage.Set(BackendHelper::BestChapterPrefix, player.bestChapter).Set(BackendHelper::StageMissionPrefix, 0);
    Backend::Param currency;
    for (const auto& [name, value] : std::vector<std::pair<const char*, int64_t>>{{"Energy", player.energy},
                                                                                  {"Gold", player.gold},
                                                                                  {"TotalGold", player.gold},
                                                                                  {"Gem", player.gem},
                                                                                  {"TotalGem", player.gem}})
      currency.Set(name, BackendHelper::ConvertCurrencyParam(Ostrelvane::BigInteger(value)));
    Backend::Param tutorial;
    for (int32_t idx : {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1900})
      tutorial.Set(BackendHelper::Column(BackendHelper::TutorialPrefix, idx),
                   BackendHelper::ConvertTutorialParam(true));
    std::map<std::string, Backend::Param> rows = {{Gateway::BackendServer::UserTableName, user},
                                                  {Gateway::BackendServer::StageTableName, stage},
                                                  {Gateway::BackendServer::CurrencyTableName, currency},
                                                  {Gateway::BackendServer::TutorialTableName, tutorial}};
    for (const auto& [table, columns] : player.columns)
      for (const auto& [name, value] : columns.items()) rows[table].SetJson(name, value);
    ASSERT_NO_FATAL_FAILURE(TestCommon::WriteGuestAccount(
        root / "backend", TestCommon::AssetsDir() / "backend", TokenKey(), [this] { return serverNow; },
        nickname, rows));
    serverNow += std::chrono::seconds(1);  // each client numbers its new row ids from the clock
  }

  // The stored session signs in from the title into the lobby.
  void SignIn() {
    StartIn("Title");
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr; }, 20));
    driver->StepSeconds(1.5f);
    CloseStartNotices();
  }

  void StartAs(const Player& player) {
    ASSERT_NO_FATAL_FAILURE(PrepareAccount(player));
    ASSERT_NO_FATAL_FAILURE(SignIn());
  }

  // A player past level 1 finds the day's attendance open at the start; the player closes it.
  void CloseAttendance() {
    const std::string popup = "Canvas/Canvas4/SafeArea/AttendancePopup/Panel";
    if (!Shown(popup)) return;
    ASSERT_TRUE(driver->Click(popup + "/Close"));
    driver->StepSeconds(0.8f);
  }

  // The stand-in ad's next answers.
  static void AdAnswers(Services::TestOutcome outcome) {
    if (auto* ads = Ostrelvane::Advertisement::Instance()->LocalAds()) ads->SetTestOutcome(outcome);
  }

  std::string nickname = "Ostrel_00000001";
};

// The backend's spelling of a time column.
inline nlohmann::json TimeColumn(Backend::TimePoint time) {
  Backend::Param p;
  p.Set("t", time);
  return p.Json()["t"];
}

}  // namespace LobbyTest
