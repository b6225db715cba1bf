// The tutorial engine playing fixture tutorials over the real lobby: dialogs, the mask's hole,
// waits and the skip, on the overlay a player sees.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"

namespace {

using Ostrelvane::Tutorial::TutorialManager;

// Ends in a slash, so tests append the name of a part of the overlay directly.
constexpr const char* OVERLAY = "Canvas/Canvas6/SafeArea/Tutorial/";
const std::string SHOP = std::string(LobbyTest::MENU) + "Shop";
const std::string ITEM = std::string(LobbyTest::MENU) + "Item";

// Keeps both kinds of report in one list, so a test can check their order and also that a report
// never came.
class Listener final : public Ostrelvane::Tutorial::ITutorialActionListener {
 public:
  void StartTutorial(int32_t idx) override { calls.push_back("start " + std::to_string(idx)); }
  void CompleteTutorial(int32_t idx) override { calls.push_back("complete " + std::to_string(idx)); }
  std::vector<std::string> calls;
};

class TutorialEngineTest : public LobbyTest::LobbyFixture {
 protected:
  // The lobby with the given tutorials as the authored asset (the table's ids 1100 .. 1600).
  void StartWith(const std::vector<nlohmann::json>& tutorials) {
    // The order matters: the config folder is filled, the settings file is replaced, the assets
    // are scanned again, and only then does the lobby start with the new file in place.
    LinkConfigFiles();
    const auto config = overlay / "config";
    // Removes the old entry first, so the stream below creates a file of its own here and does not
    // write into whatever the entry may link to.
    std::filesystem::remove(config / "TutorialSettings.json");
    nlohmann::json doc = nlohmann::json::object();
    doc["tutorialInfos"] = tutorials;
    std::ofstream(config / "TutorialSettings.json") << doc.dump();
    Engine::Assets::Rescan();
    StartLobby();
    // The lobby's own engine, told to report here and to jump nowhere.
    manager = Lobby()->Tutorials();
    // The manager belongs to the lobby and the fixture only borrows it, so it may be used only
    // after StartWith. The listener is handed over by address and has to stay in place while the
    // lobby runs.
    manager->Initialize(&Network()->data().tutorial(), nullptr, &listener);
  }
  // Counts the clicks a lobby button raises.
  int* Count(const std::string& path) {
    // The path must exist, as the result is used without a check. Call this after StartWith, since
    // the buttons come with the lobby.
    auto* button = driver->Find(path)->GetComponent<Gui::Button>();
    // Each counter has its own allocation because the handler keeps a raw pointer to it. Plain
    // ints in the vector would move when a second Count makes it grow.
    counts.push_back(std::make_unique<int>(0));
    int* n = counts.back().get();
    button->OnClick().Subscribe([n] { ++*n; });
    return n;
  }
  // Touches a place on the screen and not the object itself, so whatever the overlay puts on top
  // gets the touch first. The refresh comes before it so the centre is taken from the current
  // layout.
  void TouchAt(const std::string& path) {
    Gui::UiSystem::Refresh();
    driver->Touch(Gui::UiSystem::ScreenCenterOf(*driver->Find(path)));
  }
  // False while the dialog is absent, hidden or still in its delay. The order of the checks keeps
  // the button from being looked up on a missing object.
  [[nodiscard]] bool Touchable() {
    auto* go = driver->Find(std::string(OVERLAY) + "Dialog/Touch");
    return go != nullptr && go->ActiveInHierarchy() && go->GetComponent<Gui::Button>()->IsInteractable();
  }

  TutorialManager* manager = nullptr;
  Listener listener;
  std::vector<std::unique_ptr<int>> counts;
};

// An empty action list becomes an empty JSON array and not null. The idx has to be one of the
// table's ids for the tutorial to be found.
nlohmann::json Tutorial(int idx, const std::vector<nlohmann::json>& actions) {
  nlohmann::json t = nlohmann::json::object();
  t["name"] = "t";
  t["idx"] = idx;
  t["actions"] = actions;
  return t;
}

TEST_F(TutorialEngineTest, AnEmptyTutorialStartsAndCompletesOnOneFrame) {
  StartWith({Tutorial(1100, {})});
  // No step is made between here and the checks, so both reports must come from inside Start
  // itself.
  const int64_t frame = Engine::Time::frameCount();
  manager->Start(1100);
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start 1100", "complete 1100"}));
  EXPECT_EQ(Engine::Time::frameCount(), frame);
  EXPECT_FALSE(manager->IsPlaying());
  // Zero stands for no tutorial being played.
  EXPECT_EQ(manager->GetCurrentIdx(), 0);
  EXPECT_FALSE(Shown(std::string(OVERLAY) + "Mask"));
  // An id the asset lacks starts nothing and reports nothing.
  manager->Start(1200);
  // Gives a late report two frames to show up. The count below is still the two calls made for
  // 1100.
  driver->Step(2);
  EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(TutorialEngineTest, AThreeTextDialogTakesThreeTapsEachAcceptedAfterItsRealDelay) {
  StartWith({Tutorial(1100, {{{"actionType", "Dialog"},
                              {"dialogBoxTexts", "tutorial_1100_1,tutorial_1100_2,tutorial_1200_1"},
                              {"pauseGame", true}}})});
  manager->Start(1100);
  driver->Step(2);
  ASSERT_TRUE(manager->IsPlaying());
  // The game stands still from here on, so the delays below can only pass if they are measured in
  // real time.
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  const std::string text = std::string(OVERLAY) + "Dialog/Box/Text";
  EXPECT_EQ(Text(text), "You have found new equipment!");

  // The first text takes a touch after 0.6 s, the next ones after 0.2 s, at time scale 0.
  driver->StepSeconds(0.5f);
  // Half a second is short of 0.6. The next 0.15 brings it to 0.65, and the touch is taken.
  EXPECT_FALSE(Touchable());
  // A refused click must not be kept for later either: the first text gives way only to the
  // accepted click below.
  EXPECT_FALSE(driver->Click(std::string(OVERLAY) + "Dialog/Touch"));
  driver->StepSeconds(0.15f);
  ASSERT_TRUE(Touchable());
  ASSERT_TRUE(driver->Click(std::string(OVERLAY) + "Dialog/Touch"));
  EXPECT_EQ(Text(text), "Equip items to make your hero stronger.");
  // The delay starts anew with each text: 0.15 is short of 0.2, and another 0.1 makes 0.25.
  driver->StepSeconds(0.15f);
  EXPECT_FALSE(Touchable());
  driver->StepSeconds(0.1f);
  ASSERT_TRUE(driver->Click(std::string(OVERLAY) + "Dialog/Touch"));
  EXPECT_EQ(Text(text), "Evolution is now open!");
  driver->StepSeconds(0.25f);
  ASSERT_TRUE(driver->Click(std::string(OVERLAY) + "Dialog/Touch"));
  driver->Step(2);
  EXPECT_EQ(listener.calls.back(), "complete 1100");
  // The pause belongs to the action, so the time scale has to be back at 1 once the last text is
  // tapped away.
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(Shown(std::string(OVERLAY) + "Dialog"));
}

TEST_F(TutorialEngineTest, AMaskingHolePassesATapToTheRealButtonAndBlocksOneOutside) {
  StartWith({Tutorial(1100, {{{"actionType", "Highlight"},
                              {"targetPath", SHOP},
                              {"targetType", "Masking"},
                              {"block", true},
                              {"showArrow", true},
                              {"arrowDirection", "Top"}}})});
  // Both counters are attached to the real lobby buttons, so they show what got through the
  // overlay and not what the overlay received.
  int* shop = Count(SHOP);
  int* item = Count(ITEM);
  manager->Start(1100);
  driver->Step(3);
  ASSERT_TRUE(Shown(std::string(OVERLAY) + "Mask"));
  EXPECT_TRUE(Shown(std::string(OVERLAY) + "Arrow"));
  EXPECT_FALSE(Shown(std::string(OVERLAY) + "TargetArea"));  // the hole itself lets the touch in

  // This button lies outside the hole. The tap must neither reach it nor end the step.
  TouchAt(ITEM);
  driver->Step();
  EXPECT_EQ(*item, 0);
  EXPECT_TRUE(manager->IsPlaying());

  // The same kind of tap inside the hole does two things at once: the button reacts and the step
  // completes.
  TouchAt(SHOP);
  driver->Step(2);
  EXPECT_EQ(*shop, 1);
  EXPECT_EQ(listener.calls.back(), "complete 1100");
}

TEST_F(TutorialEngineTest, AMaskingEventRunsTheTargetsHandlersOnceThroughTheOverlay) {
  StartWith({Tutorial(1100, {{{"actionType", "Highlight"},
                              {"targetPath", SHOP},
                              {"targetType", "MaskingEvent"},
                              {"block", true}}})});
  int* shop = Count(SHOP);
  manager->Start(1100);
  driver->Step(3);
  // Unlike plain masking, this type lays a touch area of its own over the target, and that area
  // receives the tap.
  ASSERT_TRUE(Shown(std::string(OVERLAY) + "TargetArea"));
  TouchAt(std::string(OVERLAY) + "TargetArea");
  driver->Step(2);
  // Exactly one: a tap that was both passed on by the overlay and let through to the button would
  // count two.
  EXPECT_EQ(*shop, 1);
  EXPECT_EQ(listener.calls.back(), "complete 1100");
  // Touching there again reaches the real button once more, and the step no longer.
  TouchAt(SHOP);
  driver->Step();
  EXPECT_EQ(*shop, 2);
}

// No tap is made in this test, so the finish delay alone has to end the step.
TEST_F(TutorialEngineTest, AFinishDelayElapsesOnRealTimeWhileTheGameIsPaused) {
  StartWith({Tutorial(1100, {{{"actionType", "Highlight"},
                              {"targetPath", SHOP},
                              {"block", true},
                              {"pauseGame", true},
                              {"finishDelay", 2.0}}})});
  manager->Start(1100);
  driver->Step(2);
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  // 1.8 seconds is short of the 2.0 asked for, and 0.4 more makes 2.2. A timer running on game
  // time would never get there at time scale 0.
  driver->StepSeconds(1.8f);
  EXPECT_TRUE(manager->IsPlaying());
  driver->StepSeconds(0.4f);
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(listener.calls.back(), "complete 1100");
  EXPECT_EQ(Engine::Time::timeScale(), 1);
}

TEST_F(TutorialEngineTest, SkipEndsTheTutorialWithoutCompletingItAndTheGameRunsAgain) {
  StartWith({Tutorial(
      1100, {{{"actionType", "Dialog"}, {"dialogBoxTexts", "tutorial_1100_1"}, {"pauseGame", true}}})});
  manager->Start(1100);
  driver->Step(2);
  ASSERT_EQ(Engine::Time::timeScale(), 0);
  ASSERT_TRUE(driver->Click(std::string(OVERLAY) + "Skip"));
  driver->Step(2);
  // The list is compared whole, so a completion reported after the skip would fail here.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start 1100"}));
  EXPECT_FALSE(manager->IsPlaying());
  EXPECT_EQ(Engine::Time::timeScale(), 1);
  EXPECT_FALSE(Shown(std::string(OVERLAY) + "Mask"));
}

// One action of each kind that has nothing to do is queued, so a single one that waits forever
// would keep the completion from arriving. The last one lists a missing path beside the shop
// button, and must pass with only the second present.
TEST_F(TutorialEngineTest, StepsThatCannotActCompleteAndATutorialNeverEndsPaused) {
  // A zero pausing wait, a target that is not there, a shortcut with no screen: each passes on.
  StartWith({Tutorial(1100, {{{"actionType", "Waiting"}, {"actionDelay", 0}, {"pauseGame", true}},
                             {{"actionType", "Highlight"}, {"targetPath", "Canvas/Canvas0/SafeArea/Nowhere"}},
                             {{"actionType", "ShortCut"}, {"shortCut", "LINK_SHOP_GOLD"}},
                             {{"actionType", "ShortCut"}, {"shortCut", "NONE"}},
                             {{"actionType", "WaitingActiveMultiTarget"},
                              {"targetPath", "Canvas/Canvas0/SafeArea/Nowhere," + SHOP}}})});
  manager->Start(1100);
  driver->Step(2);
  // Even the zero wait pauses the game for a moment, which makes the check for time scale 1 at the
  // end meaningful.
  EXPECT_EQ(Engine::Time::timeScale(), 0);
  // Enough frames for the remaining steps to pass one after another.
  driver->Step(12);
  EXPECT_EQ(listener.calls.back(), "complete 1100");
  EXPECT_EQ(Engine::Time::timeScale(), 1);
}

// The dialog of 1100 is left untouched, so it is still open when 1200 starts.
TEST_F(TutorialEngineTest, ASecondStartAbandonsTheFirstWithoutCompletingIt) {
  StartWith({Tutorial(1100, {{{"actionType", "Dialog"}, {"dialogBoxTexts", "tutorial_1100_1"}}}),
             Tutorial(1200, {})});
  manager->Start(1100);
  driver->Step(2);
  // The start condition is not in the fixture's JSON. It comes from the table data given to
  // Initialize, found by the id 1100.
  EXPECT_TRUE(manager->IsPlaying(TutorialStartCondition::RewardItem));
  EXPECT_EQ(manager->GetCurrentIdx(), 1100);
  manager->Start(1200);
  driver->Step(2);
  // There is no completion for 1100 between the two starts, and the empty 1200 completes by
  // itself.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start 1100", "start 1200", "complete 1200"}));
  EXPECT_FALSE(manager->IsPlaying(TutorialStartCondition::RewardItem));
}

}  // namespace
