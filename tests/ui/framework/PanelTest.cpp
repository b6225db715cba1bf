/*
 * Opens, answers and closes a confirmation popup with the game's time scale at zero, so its
 * animations have to run on real time. The fixture loads the popup on canvas 3 and hides it, and
 * its callback appends the answers to a shared list. Tests compare that whole list, so a missing
 * answer fails just as a doubled one does. Close calls placed in the middle of an animation cover
 * the opening and closing states overlapping. The last test uses the separate error dialog, which
 * queues its messages.
 */
#include <vector>

#include "tests/ui/framework/Fixture.h"
#include "ui/framework/ButtonActionPopup.h"

using namespace Ostrelvane::UI;
using UiFrameworkTest::SceneTest;

namespace {

class PanelTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The number selects the canvas, which is why PATH runs through Canvas3.
    popup = manager->LoadUI<ButtonActionPopup>("ButtonActionPopup", 3);
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    driver->SetTimeScale(0);  // the game is paused: panels animate on real time all the same
  }
  // Answers pile up in reports across calls, so a test that opens the popup repeatedly has to
  // clear the list itself.
  void Open() {
    popup->Show("Title", "Sure?", "Yes", "No", [this](bool ok) { reports.push_back(ok); });
  }
  [[nodiscard]] float PanelScale() const { return popup->_rect->GetTransform().LocalScale().x; }
  static constexpr const char* PATH = "Canvas/Canvas3/SafeArea/ButtonActionPopup";

  ButtonActionPopup* popup = nullptr;
  std::vector<bool> reports;
};

TEST_F(PanelTest, OpensOnRealTimeWhilePausedAndReportsTheChoiceOnce) {
  const float gameTime = Engine::Time::time();
  Open();
  EXPECT_TRUE(popup->IsShow());
  EXPECT_TRUE(popup->IsPlayingAnimation());
  // A few frames must stay inside the 0.2 s opening, or the checks for a half-grown panel would
  // meet a finished one.
  driver->Step(3);
  float mid = PanelScale();
  EXPECT_GT(mid, 0.6f);
  EXPECT_TRUE(popup->IsPlayingAnimation()) << "0.2 s of real time has not passed yet";
  driver->StepSeconds(0.25f);
  EXPECT_FALSE(popup->IsPlayingAnimation());
  EXPECT_FLOAT_EQ(PanelScale(), 1) << "the curve ends at the panel's own scale";
  // Exact equality holds because a time scale of 0 adds nothing to game time, however many frames
  // run.
  EXPECT_EQ(Engine::Time::time(), gameTime) << "no game time passed";

  EXPECT_EQ(*driver->Text(std::string(PATH) + "/Panel/Message"), "Sure?");
  EXPECT_EQ(*driver->Text(std::string(PATH) + "/Panel/Ok"), "Yes");
  ASSERT_TRUE(driver->Click(std::string(PATH) + "/Panel/Ok"));
  EXPECT_FALSE(popup->IsShow());
  // These extra frames give the closing animation time to finish; a second report from it would
  // make the list longer than one entry.
  driver->Step(30);
  EXPECT_EQ(reports, std::vector<bool>{true});
}

TEST_F(PanelTest, EveryWayOutReportsExactlyOnce) {
  struct Case {
    const char* name;
    const char* press;  // button under the popup; empty: a tap on the background beside the panel
    bool expected;
  };
  for (const Case& c : {Case{"cancel", "Panel/Cancel", false}, Case{"close button", "Panel/Close", false},
                        Case{"background", "", false}, Case{"ok", "Panel/Ok", true}}) {
    SCOPED_TRACE(c.name);
    // The four cases share one popup and one list, so leftovers from the previous case would break
    // the comparison.
    reports.clear();
    Open();
    driver->StepSeconds(0.3f);
    // The background has no path to press here, so the empty string selects a raw touch near the
    // screen corner, outside the panel.
    if (*c.press != 0)
      ASSERT_TRUE(driver->Click(std::string(PATH) + "/" + c.press));
    else
      driver->Touch({20, 20});
    driver->StepSeconds(0.5f);
    EXPECT_FALSE(popup->IsShow());
    EXPECT_EQ(reports, std::vector<bool>{c.expected});
  }
}

TEST_F(PanelTest, CloseDuringTheOpeningAnimationIsNotLost) {
  Open();
  // Two frames leave the opening unfinished, which the assertion confirms before Close is called.
  driver->Step(2);
  ASSERT_TRUE(popup->IsPlayingAnimation());
  popup->Close();
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(popup->IsShow()) << "the close turned the opening into the closing animation";
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_TRUE(driver->OpenPanels().empty());
}

// Close alone would report false when its animation ends. Confirming in between must use up the
// callback first, otherwise the list would be true followed by false.
TEST_F(PanelTest, ConfirmDuringTheClosingAnimationReportsOnlyTrue) {
  Open();
  driver->StepSeconds(0.3f);
  popup->Close();
  driver->Step(2);
  ASSERT_TRUE(popup->IsPlayingAnimation());
  popup->OnOk();
  driver->StepSeconds(0.5f);
  EXPECT_EQ(reports, std::vector<bool>{true}) << "no late false from the closing animation";
}

TEST_F(PanelTest, ShowDuringTheClosingAnimationKeepsThePanelOpen) {
  Open();
  driver->StepSeconds(0.3f);
  popup->Close();
  driver->Step(2);
  // Show without arguments keeps the callback given in Open: the Cancel click below still reports
  // through it, while the interrupted close reports nothing.
  popup->Show();
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_FLOAT_EQ(PanelScale(), 1);
  EXPECT_TRUE(reports.empty());
  ASSERT_TRUE(driver->Click(std::string(PATH) + "/Panel/Cancel"));
  EXPECT_EQ(reports, std::vector<bool>{false});
}

TEST_F(PanelTest, ACallbackMayShowThePanelAgain) {
  int shows = 0;
  // The function passes itself to Show and captures by reference, so it must outlive both
  // showings. The first close raises shows to 1 and reopens the popup; the second raises it to 2
  // and ends the chain.
  std::function<void(bool)> again = [&](bool) {
    if (++shows < 2) popup->Show(again);
  };
  popup->Show(again);
  driver->StepSeconds(0.3f);
  EXPECT_FALSE(driver->Click(std::string(PATH) + "/Block")) << "the panel covers the background's centre";
  driver->Touch({20, 20});
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(popup->IsShow()) << "shown again from its own callback";
  driver->Touch({20, 20});
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(shows, 2);
}

TEST_F(PanelTest, ButtonsWithoutTextAreHiddenAndTheBlockerStopsTouchesBehind) {
  popup->Show("", "Only OK", "OK", "", [this](bool ok) { reports.push_back(ok); });
  driver->StepSeconds(0.3f);
  EXPECT_EQ(*driver->Text(std::string(PATH) + "/Panel/Title"), "Notice") << "an empty title keeps the label";
  EXPECT_FALSE(driver->Find(std::string(PATH) + "/Panel/Cancel")->ActiveSelf());
  EXPECT_FALSE(driver->Click(std::string(PATH) + "/Panel/Cancel"));
  // A screen behind the popup cannot be touched while it is shown.
  auto* back = manager->LoadUI<ButtonActionPopup>("ButtonActionPopup", 1);
  ASSERT_NE(back, nullptr);
  // Both popups share a name and differ only by canvas. This one is shown later yet sits on canvas
  // 1, below the blocker of the popup on canvas 3, so its button cannot be clicked and it comes
  // first in the open panel list.
  back->Show("", "", "Behind", "", nullptr);
  driver->StepSeconds(0.3f);
  EXPECT_FALSE(driver->Click("Canvas/Canvas1/SafeArea/ButtonActionPopup/Panel/Ok"));
  EXPECT_EQ(driver->OpenPanels(),
            (std::vector<std::string>{"Canvas/Canvas1/SafeArea/ButtonActionPopup", PATH}));
}

TEST_F(PanelTest, ErrorPopupsQueueAndAnswerEveryCaller) {
  std::vector<std::string> answers;
  ButtonActionPopup::ShowErrorPopup(
      "first", [&](bool ok) { answers.push_back(std::string("first:") + (ok ? "1" : "0")); });
  ButtonActionPopup::ShowErrorPopup(
      "second", [&](bool ok) { answers.push_back(std::string("second:") + (ok ? "1" : "0")); });
  ButtonActionPopup* error = ButtonActionPopup::ErrorPopup();
  ASSERT_NE(error, nullptr);
  EXPECT_NE(error, popup) << "the error dialog is an instance of its own";
  driver->StepSeconds(0.3f);
  auto errorPath = std::string("Canvas/Canvas3/SafeArea/") + error->GetGameObject().Name();
  EXPECT_EQ(error->_message->GetText(), "first");
  // This fixture loads no localization, so the label holds the text key itself.
  EXPECT_EQ(error->_okButtonText->GetText(), "info_008");
  EXPECT_FALSE(error->_cancelButton->GetGameObject().ActiveSelf());
  // Answering the first message puts the second into the same dialog at once, without an
  // intervening frame. The second is then closed instead of confirmed, which gives its caller 0.
  error->OnOk();
  EXPECT_EQ(error->_message->GetText(), "second");
  EXPECT_TRUE(error->IsShow());
  driver->StepSeconds(0.3f);
  error->Close();
  driver->StepSeconds(0.5f);
  EXPECT_EQ(answers, (std::vector<std::string>{"first:1", "second:0"}));
  EXPECT_FALSE(error->IsShow());
}

}  // namespace
