// The attendance popup over the real lobby: when it opens at start, which day it offers, and a
// claim the backend refuses.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/Attendance.h"
#include "data/User.h"
#include "platform/ui/Button.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/lobby/AttendancePopup.h"

namespace {

using LobbyTest::LobbyFixture;
using Ostrelvane::Data::DateTime;
using Ostrelvane::Data::RewardState;
using namespace std::chrono_literals;

constexpr const char* POPUP = "Canvas/Canvas4/SafeArea/AttendancePopup/";

// A development run's game time is the machine's.
DateTime Now() {
  return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}
// The latest 01:00 UTC at or before the time: where the game day last turned.
DateTime LastTurn(DateTime now) {
  DateTime turn = std::chrono::floor<std::chrono::days>(now) + 1h;
  return turn <= now ? turn : turn - std::chrono::days(1);
}

class AttendancePopupTest : public LobbyFixture {
 protected:
  // Enters the lobby of a player who has the attendance, its event started and the last claim
  // at that time.
  void StartWith(DateTime lastClaim, int32_t attendDay) {
    Ostrelvane::ApplicationManager::Initialize(Scene::Lobby);
    auto& data = Network()->data();
    data.user().SetLevel(5);
    data.user().SetPrevLevel(5);
    data.contentUnlock().UpdateUnlock();
    data.attendance().SetAttendanceStartDate(Now() - std::chrono::days(8));
    data.attendance().SetAttendTime(lastClaim);
    data.attendance().SetAttendDay(attendDay);
    Engine::SceneManager::LoadScene("Lobby");
    driver->Step(2);
    ASSERT_TRUE(Until([&] { return Lobby() != nullptr && Network()->server()->IsInitialized(); }));
    driver->StepSeconds(0.6f);
    // The need-package offer this player reaches opens over the attendance; it is closed first.
    if (auto* offer = Lobby()->NeedPackage(); offer != nullptr && offer->IsShow()) offer->Hide();
  }
  [[nodiscard]] Ostrelvane::UI::AttendancePopup* Popup() {
    auto* go = driver->Find("Canvas/Canvas4/SafeArea/AttendancePopup");
    return go != nullptr ? go->GetComponent<Ostrelvane::UI::AttendancePopup>() : nullptr;
  }
  [[nodiscard]] std::vector<RewardState> States() {
    std::vector<RewardState> out;
    for (const auto& info : Popup()->attendanceInfos()) out.push_back(info.rewardState);
    return out;
  }
  [[nodiscard]] bool Claimable(int32_t day) {
    auto* go = driver->Find(std::string(POPUP) + "Panel/Days/Day" + std::to_string(day) + "/Receive");
    return go != nullptr && go->GetComponent<Gui::Button>()->IsInteractable();
  }
};

TEST_F(AttendancePopupTest, OpensAtStartOnlyAWholeDayAfterTheLastClaim) {
  for (const auto since : {23h, 24h}) {
    SCOPED_TRACE(since.count());
    if (since == 24h) {
      TearDown();
      SetUp();
    }
    ASSERT_NO_FATAL_FAILURE(StartWith(Now() - since, 1));
    EXPECT_EQ(Shown(std::string(POPUP) + "Panel"), since == 24h);
  }
}

TEST_F(AttendancePopupTest, OffersTheNextDayOnceTheGameDayHasTurned) {
  constexpr auto T = RewardState::Take;
  constexpr auto B = RewardState::BeRewarded;
  constexpr auto N = RewardState::None;
  const DateTime turn = LastTurn(Now());
  struct Case {
    const char* name;
    DateTime lastClaim;
    int32_t attendDay;
    std::vector<RewardState> states;
  };
  const std::vector<Case> cases = {
      {"no claim yet", Ostrelvane::Data::NEVER, 0, {B, N, N, N, N, N, N}},
      {"claimed just before the turn", turn - 1ms, 2, {T, T, B, N, N, N, N}},
      {"claimed just after the turn", turn + 1ms, 2, {T, T, N, N, N, N, N}},
      {"six taken", turn - 1h, 6, {T, T, T, T, T, T, B}},
      {"seven taken today", turn + 1ms, 7, {T, T, T, T, T, T, T}},
      {"seven taken yesterday: a new week", turn - 1h, 7, {B, N, N, N, N, N, N}},
  };
  ASSERT_NO_FATAL_FAILURE(StartWith(turn + 1ms, 0));
  auto& attendance = Network()->data().attendance();
  Lobby()->ShowAttendancePopup();
  ASSERT_NE(Popup(), nullptr);
  ASSERT_EQ(Popup()->attendanceInfos().size(), 7u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    attendance.SetAttendTime(c.lastClaim);
    attendance.SetAttendDay(c.attendDay);
    Lobby()->ShowAttendancePopup();
    driver->Step();
    EXPECT_EQ(States(), c.states);
    for (int32_t day = 1; day <= 7; ++day)
      EXPECT_EQ(Claimable(day), c.states[static_cast<size_t>(day - 1)] == B) << day;
  }
  // The claimable row says so; the others give their day.
  EXPECT_EQ(Text(std::string(POPUP) + "Panel/Days/Day1/Day"), "Claim");
  EXPECT_EQ(Text(std::string(POPUP) + "Panel/Days/Day2/Day"), "2 day");
}

TEST_F(AttendancePopupTest, ARefusedClaimKeepsTheRows) {
  // The device thinks day 1 is due; the backend has no such event for this player.
  ASSERT_NO_FATAL_FAILURE(StartWith(Ostrelvane::Data::NEVER, 0));
  ASSERT_TRUE(Shown(std::string(POPUP) + "Panel"));
  const auto before = States();
  ASSERT_EQ(before.front(), RewardState::BeRewarded);
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(driver->Click(std::string(POPUP) + "Panel/Days/Day1/Receive"));
  driver->StepSeconds(1);
  EXPECT_EQ(States(), before);
  EXPECT_TRUE(Claimable(1));
  EXPECT_FALSE(Shown("Canvas/Canvas3/SafeArea/Loading"));
  EXPECT_EQ(Network()->data().attendance().attendDay(), 0);
}

}  // namespace
