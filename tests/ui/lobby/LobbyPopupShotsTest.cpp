// The lobby's popups drawn in a real window (under xvfb-run) at the desk's size and on a phone on
// its side, in Korean and English: an unlock announcement, the attendance, the developer console
// and the help. Every shown label must fit its box. Skipped without a display.
#include <chrono>
#include <string>

#include "data/Attendance.h"
#include "data/User.h"
#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/Console.h"

using namespace LobbyTest;

namespace {

class LobbyPopupShots : public UiFrameworkTest::WindowShots<LobbyFixture> {};

TEST_P(LobbyPopupShots, Announcement) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  Network()->data().stage().SetBestChapter(2);
  Network()->data().contentUnlock().SetUnlock(MenuType::menu_patrol, false);
  Lobby()->CompleteTutorial(0);  // the walk again, as a tutorial's end runs it
  driver->StepSeconds(0.6f);
  ASSERT_TRUE(Shown("Canvas/Canvas3/SafeArea/ContentUnlockPopup/Panel"));
  ExpectLabelsFit();
  Shoot("lobby_unlock");
}

TEST_P(LobbyPopupShots, Attendance) {
  // A whole day after the claim of day 1, as the lobby starts.
  Ostrelvane::ApplicationManager::Initialize(Scene::Lobby);
  const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
  auto& data = Network()->data();
  data.user().SetLevel(5);
  data.user().SetPrevLevel(5);
  data.contentUnlock().UpdateUnlock();
  data.attendance().SetAttendanceStartDate(now - std::chrono::days(8));
  data.attendance().SetAttendTime(now - std::chrono::hours(25));
  data.attendance().SetAttendDay(1);
  Engine::SceneManager::LoadScene("Lobby");
  driver->Step(2);
  ASSERT_TRUE(Until([&] { return Shown("Canvas/Canvas4/SafeArea/AttendancePopup/Panel"); }, 5));
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_attendance");
}

TEST_P(LobbyPopupShots, ConsoleAndHelp) {
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  driver->Tap("`");
  driver->Step();
  ASSERT_TRUE(Ostrelvane::UI::Console::Execute("help"));
  Ostrelvane::UI::Console::AddLog(Ostrelvane::UI::Console::LogType::Info, "info line");
  driver->StepSeconds(0.3f);
  Shoot("lobby_console");
  driver->Tap("`");
  driver->Step();

  Lobby()->ShowHelpPopup();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_help_topics");
  const std::string panel = "Canvas/Canvas4/SafeArea/HelpPopup/Panel/";
  ASSERT_TRUE(Tap(panel + "List/HelpListItem002"));
  ExpectLabelsFit();
  Shoot("lobby_help_questions");
  ASSERT_TRUE(Tap(panel + "List/HelpListItem001"));
  ExpectLabelsFit();
  Shoot("lobby_help_answer");
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyPopupShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
