/*
 * Drives the system popups through real clicks and pointer presses and checks what they report to
 * their callback. The fixture's Record() makes a callback that appends each result to reports, and
 * the tests compare that list after the presses. The maintenance tests also read the popup's step
 * list and current index, because its touch sequence shows no other sign of progress until it
 * ends. A last test reads step settings from JSON without any scene.
 */
#include <chrono>
#include <string>
#include <vector>

#include "tests/ui/framework/Fixture.h"
#include "ui/title/Registration.h"
#include "ui/title/SystemPopups.h"

using namespace Ostrelvane::UI;
using namespace std::chrono_literals;

namespace {

class SystemPopupTest : public UiFrameworkTest::TextSceneTest {
 protected:
  void Register() override { RegisterTitleComponents(); }
  // The callback holds this, so it must not be called after the fixture is gone. Results pile up
  // over several showings until a test clears the list.
  [[nodiscard]] UIPanel::Callback Record() {
    return [this](bool r) { reports.push_back(r); };
  }
  std::vector<bool> reports;
};

TEST_F(SystemPopupTest, TheDeviceCheckReportsTrueOnlyOnTheSecondOk) {
  auto* popup = manager->LoadUI<CheckDevicePopup>("CheckDevicePopup", 7);
  ASSERT_NE(popup, nullptr);
  // 1767225600 seconds after the epoch is midnight on 2026-01-01; adding 13 h, 5 min and 9 s gives
  // the 13:05:09 expected in the message.
  popup->Initialize(std::chrono::system_clock::time_point{} + 1767225600s + 13h + 5min + 9s);
  popup->Show(Record());
  driver->StepSeconds(0.5f);
  const std::string panel = "Canvas/Canvas7/SafeArea/CheckDevicePopup/Panel/";
  const std::string message =
      "This account was used on another device.\nLast logout: 2026-01-01 13:05:09\nContinue on this device?";
  EXPECT_EQ(*driver->Text(panel + "Message"), message);
  ASSERT_TRUE(driver->Click(panel + "Ok"));
  EXPECT_TRUE(popup->IsShow()) << "the first OK only arms it";
  EXPECT_EQ(*driver->Text(panel + "Message"), message);
  EXPECT_TRUE(reports.empty());
  ASSERT_TRUE(driver->Click(panel + "Ok"));
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(reports, std::vector<bool>{true});

  // Hiding does not disarm the popup: on this second showing one OK is enough and adds another
  // true. The third showing is cancelled and adds false.
  popup->Show(Record());
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(driver->Click(panel + "Ok")) << "armed for the popup's life";
  ASSERT_EQ(reports, (std::vector<bool>{true, true}));
  popup->Show(Record());
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(driver->Click(panel + "Cancel"));
  EXPECT_EQ(reports, (std::vector<bool>{true, true, false}));
}

TEST_F(SystemPopupTest, TheUpdatePromptNamesItsExitByWhetherTheUpdateIsForced) {
  auto* popup = manager->LoadUI<VersionUpdatePopup>("VersionUpdatePopup", 2);
  ASSERT_NE(popup, nullptr);
  const std::string panel = "Canvas/Canvas2/SafeArea/VersionUpdatePopup/Panel/";
  // exit is the label expected on the Cancel button, press the button clicked. Being forced
  // changes the label but not the result: Cancel reports false and Ok reports true in both forms.
  struct Case {
    bool forced;
    const char* exit;
    const char* press;
    bool reported;
  };
  for (Case c : {Case{true, "Quit", "Ok", true}, Case{true, "Quit", "Cancel", false},
                 Case{false, "OK", "Cancel", false}, Case{false, "OK", "Ok", true}}) {
    // The same popup and list serve all four cases, so the list is emptied to leave exactly one
    // result to compare.
    reports.clear();
    popup->Show(c.forced, Record());
    driver->StepSeconds(0.5f);
    EXPECT_EQ(*driver->Text(panel + "Cancel/Label"), c.exit) << c.forced;
    EXPECT_EQ(*driver->Text(panel + "Ok/Label"), "Update");
    ASSERT_TRUE(driver->Click(panel + c.press));
    EXPECT_EQ(reports, std::vector<bool>{c.reported}) << c.forced << " " << c.press;
    EXPECT_FALSE(popup->IsShow());
  }
}

class MaintenanceTest : public SystemPopupTest {
 protected:
  void SetUp() override {
    SystemPopupTest::SetUp();
    popup = manager->LoadUI<MaintenancePopup>("MaintenancePopup", 1);
    ASSERT_NE(popup, nullptr);
  }
  void Show() {
    popup->Show("", "", "Quit", "", Record());
    driver->StepSeconds(0.5f);
  }
  // A press anywhere, held for the seconds given, then released.
  void Hold(float seconds) {
    // A step follows both the press and the release so that a frame runs in each state. With 0
    // seconds the press lasts that single step, which makes it a tap.
    driver->PointerDown({200, 600});
    driver->Step();
    if (seconds > 0) driver->StepSeconds(seconds);
    driver->PointerUp({200, 600});
    driver->Step();
  }
  // Satisfies every step from the current one on, each exactly as the setting asks.
  void Complete(int32_t upTo) {
    // The popup must be showing here: hidden presses do not move _curIndex, and the loop ends only
    // once it reaches upTo.
    while (popup->_curIndex < upTo) {
      // A step that is not a LongTouch gets a tap. A long one is held slightly past its limit, for
      // example 1.55 s for 1.5 s, so frame rounding cannot leave it short.
      auto* longStep = dynamic_cast<LongTouch*>(popup->_list[popup->_curIndex].get());
      Hold(longStep != nullptr ? longStep->holdTime() + 0.05f : 0);
    }
  }
  MaintenancePopup* popup = nullptr;
};

TEST_F(MaintenanceTest, TheSettingGivesSixStepsOfTapsAndLongPresses) {
  ASSERT_EQ(popup->_list.size(), 6u);
  std::vector<float> holds;
  for (const auto& step : popup->_list) {
    auto* longStep = dynamic_cast<LongTouch*>(step.get());
    holds.push_back(longStep != nullptr ? longStep->holdTime() : 0);
  }
  // Zero stands for a tap, so the long presses sit at indexes 2 and 4. The tests below rely on
  // index 2 needing 1.5 s.
  EXPECT_EQ(holds, (std::vector<float>{0, 0, 1.5f, 0, 2.0f, 0}));
}

TEST_F(MaintenanceTest, OkQuitsAndTheHiddenSequenceGoesOn) {
  Show();
  // The OK button reports false, while finishing all six steps reports true and hides the popup.
  ASSERT_TRUE(driver->Click("Canvas/Canvas1/SafeArea/MaintenancePopup/Panel/Ok"));
  EXPECT_EQ(reports, std::vector<bool>{false});

  reports.clear();
  Show();
  Complete(6);
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_FALSE(popup->IsShow());
}

TEST_F(MaintenanceTest, AWrongInputNeverMovesTheSequenceBackAndProgressSurvivesHiding) {
  Show();
  Hold(3);  // a tap step takes a long hold as well
  EXPECT_EQ(popup->_curIndex, 1);
  // Taps through index 1 and stops at the first long press.
  Complete(2);
  ASSERT_NE(dynamic_cast<LongTouch*>(popup->_list[2].get()), nullptr);
  // Both releases come before 1.5 s, and neither moves the index forward or back.
  Hold(0);
  Hold(1.0f);
  EXPECT_EQ(popup->_curIndex, 2) << "a long-press step ignores early releases";
  popup->Hide();
  driver->Step();
  // Two seconds would satisfy this 1.5 s step, so hiding is the one thing that holds the index at
  // 2.
  Hold(2);
  EXPECT_EQ(popup->_curIndex, 2) << "nothing counts while hidden";
  Show();
  Hold(1.6f);
  EXPECT_EQ(popup->_curIndex, 3) << "a new showing goes on from the step it reached";
  Complete(6);
  EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST(MaintenanceSettingTest, AFaultySettingLeavesNoWayPast) {
  // All of these parse as JSON but have the wrong shape: no steps, an empty list, a number for the
  // list, a text entry, a negative time, an array at the top. One bad entry empties the whole
  // result, so [0, "x"] does not yield one step.
  const char* faulty[] = {
      R"({})",    R"({"steps": []})", R"({"steps": 3})", R"({"steps": [0, "x"]})", R"({"steps": [0, -1]})",
      R"([0, 0])"};
  for (const char* doc : faulty)
    EXPECT_TRUE(MaintenancePopup::ReadTouchSteps(nlohmann::json::parse(doc)).empty()) << doc;
  EXPECT_TRUE(MaintenancePopup::ReadTouchSteps(std::nullopt).empty()) << "missing";
  // A well-formed list gives one step per entry, which shows that the empty results above come
  // from the faults.
  EXPECT_EQ(MaintenancePopup::ReadTouchSteps(nlohmann::json::parse(R"({"steps": [0, 2]})")).size(), 2u);
}

}  // namespace
