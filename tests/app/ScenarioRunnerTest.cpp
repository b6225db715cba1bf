/*
 * Plays JSON scripts through a ScenarioRunner against the headless game and checks exit codes,
 * failure texts and the input that arrives. The fixture's Play loads a script, then alternates the
 * runner's BeforeFrame with one driver step until the runner gives an exit code. Watcher
 * components placed in the scene log raw input with their own frame counts, so holds and waits can
 * be measured in frames. Other tests build small widgets or raise error popups to exercise number
 * checks, standing answers and retries. The last test needs no game: it feeds refused scripts to
 * Load and compares the messages.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ScenarioRunner.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RawInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/app/AppFixture.h"
#include "ui/framework/ButtonActionPopup.h"

using namespace AppTest;
using Ostrelvane::App::ScenarioRunner;

namespace {

// Counts the key presses that reach the game, and the frames each key was held.
class KeyWatcher final : public Engine::Component {
 public:
  void Update() override {
    // Counted before the events are read, so a press and its release get the numbers of the frames
    // they arrive in: down in frame 10 and up in frame 11 gives a hold of 1.
    ++_frame;
    for (const auto& e : Engine::RawInput::Get().Events()) {
      if (e.kind == Engine::RawInputEvent::Kind::KeyDown) {
        keys.push_back(e.key);
        // One field serves every key, so a hold is right only while keys are pressed one after
        // another; with two keys down, both releases would be measured from the later press.
        _down = _frame;
      } else if (e.kind == Engine::RawInputEvent::Kind::KeyUp) {
        held.push_back(_frame - _down);
      }
    }
  }
  std::vector<std::string> keys;
  std::vector<int> held;

 private:
  int _frame = 0, _down = 0;
};

// Writes down the pointer events that reach the game: kind, finger, position and frame.
class PointerWatcher final : public Engine::Component {
 public:
  void Update() override {
    ++_frame;
    for (const auto& e : Engine::RawInput::Get().Events()) {
      if (e.kind == Engine::RawInputEvent::Kind::PointerDown ||
          e.kind == Engine::RawInputEvent::Kind::PointerMove ||
          e.kind == Engine::RawInputEvent::Kind::PointerUp)
        events.push_back({e.kind, e.pointerId, e.position, _frame});
    }
  }
  struct Seen {
    Engine::RawInputEvent::Kind kind;
    int32_t pointer;
    Engine::Vector2 position;
    // The watcher's own update count, not a global frame number; only differences between events
    // of the same watcher mean something.
    int frame;
  };
  std::vector<Seen> events;

 private:
  int _frame = 0;
};

// Writes down the typed text that reaches the game, and the frame of each.
class TextWatcher final : public Engine::Component {
 public:
  void Update() override {
    ++_frame;
    // One entry for each text event, not for each character, so a text split over several events
    // would show up as extra entries.
    for (const auto& e : Engine::RawInput::Get().Events())
      if (e.kind == Engine::RawInputEvent::Kind::Text) typed.emplace_back(e.text, _frame);
  }
  std::vector<std::pair<std::string, int>> typed;

 private:
  int _frame = 0;
};

class ScenarioRunnerTest : public GameFixture {
 protected:
  // Plays the script against the title scene; the exit code, or -1 when it never ends.
  int Play(const std::string& script, int maxFrames = 3000) {
    if (auto bad = runner.Load(script)) {
      ADD_FAILURE() << *bad;
      return -1;
    }
    // Files the script writes go to the test's own folder, where the test reads them back.
    runner.SetOutputDir(root);
    for (int i = 0; i < maxFrames; ++i) {
      std::optional<int32_t> code;
      {
        // The runner works on the driver's world, so the world is made current for this call; the
        // scope closes before the driver steps the frame.
        Engine::Runtime::Scope scope(driver->World());
        code = runner.BeforeFrame();
      }
      // Checked before the step, so the call that ends the script adds no frame to the count.
      if (code) return *code;
      driver->Step();
      ++frames;
    }
    return -1;
  }
  ScenarioRunner runner;
  // Frames stepped by every Play of the test together; it is not reset between scripts, so an
  // exact check needs a test with a single Play.
  int frames = 0;
};

// Spliced into the scripts as a JSON string, which works because the path has no quotes or
// backslashes.
constexpr const char* GUEST = "Canvas/Canvas0/SafeArea/Title/Buttons/GuestButton";

// Runs the step kinds in one pass: each must succeed for the exit code to be 0, and the watcher
// and the dump file then show what the key and dump steps did.
TEST_F(ScenarioRunnerTest, EveryStepKindActsOnTheRealGame) {
  StartIn("Title");
  auto* watcher = Engine::GameObject::Create("KeyWatcher")->AddComponent<KeyWatcher>();
  const std::string script = std::string(R"([
    {"until": {"visible": ")") +
                             GUEST + R"("}, "timeout": 5},
    {"wait": 0.5},
    {"expect": {"scene": "Title"}},
    {"expect": {"hidden": "Canvas/Canvas0/SafeArea/Title/Nothing"}},
    {"expect": {"text": "Canvas/Canvas0/SafeArea/Title/Version", "equals": "v.1.2"}},
    {"key": "Escape"},
    {"key": "d", "hold": 0.5},
    {"dump": "title.json"},
    {"tap": ")" + GUEST + R"("},
    {"until": {"text": "Canvas/Canvas0/SafeArea/Title/Message", "equals": "login success"}, "timeout": 5}
  ])";
  EXPECT_EQ(Play(script), 0) << runner.Failure();
  EXPECT_EQ(watcher->keys, (std::vector<std::string>{"Escape", "d"}));
  // At 60 frames a second the hold of 0.5 gives 30 frames, while Escape, which has no hold, goes
  // up in the next frame.
  EXPECT_EQ(watcher->held, (std::vector<int>{1, 30})) << "a key is down one frame, or for its hold";
  EXPECT_GE(frames, 30) << "the wait step waited its frames";

  std::ifstream in(root / "title.json");
  ASSERT_TRUE(in) << "the dump was written";
  // With exceptions turned off a broken file parses to a discarded value, which the object check
  // below catches as an ordinary test failure.
  auto dump = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["scene"], "Title");
  EXPECT_TRUE(dump["panels"].is_array());
  // Set inside the loop and checked after it, so a widget that is absent from the dump fails the
  // test instead of skipping its checks.
  bool guest = false, label = false;
  for (const auto& w : dump["widgets"]) {
    if (w["path"] == GUEST) {
      guest = true;
      EXPECT_EQ(w["kind"], "Button");
      EXPECT_EQ(w["interactable"], true);
    }
    if (w["path"] == std::string(GUEST) + "/Label") {
      label = true;
      EXPECT_EQ(w["text"], "Play as guest");
    }
  }
  EXPECT_TRUE(guest && label) << dump.dump(1);
}

// The failure text holds the step's number counted from 1, the step as JSON and what was found.
// The JSON is printed from the parsed object, whose keys are sorted, so a step written as until
// then timeout reads timeout then until. The timeout of 0.5 is reported as 30 frames.
TEST_F(ScenarioRunnerTest, AFailingStepIsNamedWithWhatWasFound) {
  StartIn("Title");
  struct Case {
    std::string script;
    std::string failure;
  };
  const Case cases[] = {
      {R"([{"wait": 0.1}, {"expect": {"text": "Canvas/Canvas0/SafeArea/Title/Version", "equals": "v.9"}}])",
       R"(step 2 ({"expect":{"equals":"v.9","text":"Canvas/Canvas0/SafeArea/Title/Version"}}) failed: its text is "v.1.2")"},
      {R"([{"until": {"scene": "Lobby"}, "timeout": 0.5}])",
       R"(step 1 ({"timeout":0.5,"until":{"scene":"Lobby"}}) failed: not met within 30 frames: the scene is Title)"},
      {R"([{"wait": 0.1}, {"expect": {"hidden": "Canvas/Canvas0/SafeArea/Title/Version"}}])",
       R"(step 2 ({"expect":{"hidden":"Canvas/Canvas0/SafeArea/Title/Version"}}) failed: it is shown)"},
      {R"([{"tap": "Canvas/Canvas0/SafeArea/Title/Nothing"}])",
       R"(step 1 ({"tap":"Canvas/Canvas0/SafeArea/Title/Nothing"}) failed: it is not shown)"},
      {R"([{"tap": "Canvas/Canvas0/SafeArea/Title/Version"}])",
       R"(step 1 ({"tap":"Canvas/Canvas0/SafeArea/Title/Version"}) failed: it cannot be pressed)"},
      {R"([{"screenshot": "a.png"}])",
       R"(step 1 ({"screenshot":"a.png"}) failed: screenshots need a window; nothing is drawn headless)"},
  };
  for (const Case& c : cases) {
    ScenarioRunner fresh;
    // Each case starts from a new runner, so no steps or failure text carry over from the case
    // before; Play sets the output folder again.
    runner = std::move(fresh);
    EXPECT_EQ(Play(c.script), ScenarioRunner::EXIT_FAILED) << c.script;
    EXPECT_EQ(runner.Failure(), c.failure);
  }
}

// A counter whose text turns from one number to another after some frames, as the currency bar
// counts up after a reward.
class Counter final : public Engine::Component {
 public:
  void Update() override {
    // True for exactly one update, so the text changes once, in the tenth frame, and is left alone
    // afterwards.
    if (++_frame == 10) GetGameObject().GetComponent<Gui::Text>()->SetText(later);
  }
  // Filled in by the test right after the component is added; it has to be set before the tenth
  // update reads it.
  std::string later;

 private:
  int _frame = 0;
};

// With after, the check takes the remembered number away first: 5900 shown and 5000 remembered
// gives 900. Without it the shown number itself is compared, so 5900 lies within 5800 to 6000.
TEST_F(ScenarioRunnerTest, ANumberIsCheckedByWhatWasAddedToTheOneRemembered) {
  StartIn("Title");
  struct Case {
    std::string checks;  // after remembering "5000" as gold; the text turns to "5900"
    std::string failure;
  };
  // Remember is step 1, so a case's first check is reported as step 2. In the second case the wait
  // of 30 frames outlasts the counter's change in the tenth, and the 900 that was added exceeds
  // the upper bound of 899 by one.
  const Case cases[] = {
      {R"({"until": {"number": "Amount", "after": "gold", "equals": 900}, "timeout": 1},
          {"expect": {"number": "Amount", "from": 5800, "to": 6000}},
          {"expect": {"number": "Amount", "equals": 5900}})",
       ""},
      {R"({"wait": 0.5}, {"expect": {"number": "Amount", "after": "gold", "from": 0, "to": 899}})",
       R"(step 3 ({"expect":{"after":"gold","from":0,"number":"Amount","to":899}}) failed: it shows 5900, 900 after 5000)"},
      {R"({"expect": {"number": "Amount", "after": "gems", "equals": 0}})",
       R"(step 2 ({"expect":{"after":"gems","equals":0,"number":"Amount"}}) failed: nothing is remembered as "gems")"},
      {R"({"expect": {"number": "Canvas/Canvas0/SafeArea/Title/Version", "equals": 1}})",
       R"(step 2 ({"expect":{"equals":1,"number":"Canvas/Canvas0/SafeArea/Title/Version"}}) failed: its text "v.1.2" is not a whole number)"},
  };
  for (const Case& c : cases) {
    Engine::GameObject* amount = nullptr;
    {
      // The object is made outside a driver step, so the driver's world has to be made current
      // here, and again for the destroy below.
      Engine::Runtime::Scope scope(driver->World());
      amount = Engine::GameObject::Create("Amount");
      amount->AddComponent<Gui::Text>()->SetText("5000");
      amount->AddComponent<Counter>()->later = "5900";
    }
    ScenarioRunner fresh;
    runner = std::move(fresh);
    const int code = Play(R"([{"remember": "Amount", "as": "gold"}, )" + c.checks + "]");
    EXPECT_EQ(code, c.failure.empty() ? 0 : ScenarioRunner::EXIT_FAILED) << c.checks;
    EXPECT_EQ(runner.Failure(), c.failure);
    {
      Engine::Runtime::Scope scope(driver->World());
      Engine::Destroy(amount);
    }
    // Gives the destroy a frame to take effect before the next case creates another object under
    // the same name.
    driver->Step();
  }
}

// The script has no tap step and the test presses nothing itself, so the success message can come
// only from the answer's own press.
TEST_F(ScenarioRunnerTest, AStandingAnswerTapsItsWidgetWheneverItCanBePressed) {
  StartIn("Title");
  // Given before the button shows, the answer waits for it; the steps go on meanwhile.
  const std::string script = std::string(R"([
    {"answer": ")") + GUEST + R"("},
    {"until": {"text": "Canvas/Canvas0/SafeArea/Title/Message", "equals": "login success"}, "timeout": 10}
  ])";
  EXPECT_EQ(Play(script), 0) << runner.Failure();
}

// A choice covered by a popup stays pressable, but a tap on it lands on the popup: the answer
// to the popup gets its turn, then the choice's.
TEST_F(ScenarioRunnerTest, StandingAnswersAreTriedInTurn) {
  StartIn("Title");
  int low = 0, ok = 0;
  {
    Engine::Runtime::Scope scope(driver->World());
    // Builds an image that catches taps. Equal anchors give a widget of fixed size placed relative
    // to that point of its parent; anchors from 0 to 1 with a zero size stretch it over the whole
    // parent.
    auto rect = [](const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                   Engine::Vector2 anchorMax, Engine::Vector2 pos, Engine::Vector2 size) {
      Engine::GameObject* go =
          Engine::GameObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
      auto* rt = go->AddComponent<Gui::RectTransform>();
      rt->_anchorMin = anchorMin;
      rt->_anchorMax = anchorMax;
      rt->_anchoredPosition = pos;
      rt->_sizeDelta = size;
      go->AddComponent<Gui::Image>()->_raycastTarget = true;
      return go;
    };
    // The canvas with the higher sorting order lies on top and gets the tap first, here 51 over
    // 50.
    auto canvas = [](const std::string& name, int order) {
      Engine::GameObject* go = Engine::GameObject::Create(name);
      go->AddComponent<Gui::Canvas>()->SetSortingOrder(order);
      return go;
    };
    Engine::GameObject* below = canvas("Below", 50);
    // Sits 200 to the left of the centre while Ok sits 200 to the right, so the two buttons do not
    // overlap; what covers this one is the stretched block.
    rect("Choice", below, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {100, 50})
        ->AddComponent<Gui::Button>()
        ->OnClick()
        .Subscribe([&low] { ++low; });
    Engine::GameObject* above = canvas("Above", 51);
    // Fills the whole upper canvas and catches taps, so a tap aimed at the choice lands here and
    // does not reach the button below.
    Engine::GameObject* block = rect("Block", above, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rect("Ok", block, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 50})
        ->AddComponent<Gui::Button>()
        ->OnClick()
        .Subscribe([&ok, above] {
          ++ok;
          // Takes the block away together with the button: the choice is uncovered, and Ok cannot
          // be pressed a second time, which is why its count is exactly 1. The pointer is captured
          // by value because it is a local of the enclosing block.
          above->SetActive(false);
        });
  }
  // The choice's answer is given first, so the covered widget is also first in turn; the test
  // passes only if its fruitless tap does not keep the popup's answer from being tried.
  const std::string script = R"([
    {"answer": "Below/Choice"},
    {"answer": "Above/Block/Ok"},
    {"wait": 0.5}
  ])";
  EXPECT_EQ(Play(script), 0) << runner.Failure();
  EXPECT_EQ(ok, 1) << "the popup was answered";
  // At least one, not exactly one: the choice stays on screen after its tap, so the standing
  // answer may press it again in the time left.
  EXPECT_GE(low, 1) << "then the choice it covered";
}

TEST_F(ScenarioRunnerTest, ATypeStepSendsItsTextInOneFrame) {
  StartIn("Title");
  auto* watcher = Engine::GameObject::Create("TextWatcher")->AddComponent<TextWatcher>();
  // The second text has multi-byte characters and must still arrive whole, as a single event. The
  // waits of 0.1 are 6 frames each, which is the distance checked between the two texts.
  EXPECT_EQ(Play(R"([{"type": "Wanderer"}, {"wait": 0.1}, {"type": "한글"}, {"wait": 0.1}])"), 0)
      << runner.Failure();
  // An assert, not an expectation, because the entries are read by index below.
  ASSERT_EQ(watcher->typed.size(), 2u);
  EXPECT_EQ(watcher->typed[0].first, "Wanderer");
  EXPECT_EQ(watcher->typed[1].first, "한글");
  EXPECT_EQ(watcher->typed[1].second - watcher->typed[0].second, 6);
}

TEST_F(ScenarioRunnerTest, InRetryModeAnErrorIsClosedAndTheLastTapSentAgain) {
  StartIn("Title");
  const std::string toggle = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/Terms/Toggle";
  // Brings the game to the agreement popup with a runner that has no retry list, so the retry
  // count checked later belongs to the second script alone.
  ASSERT_EQ(Play(std::string(R"([{"until": {"visible": ")") + GUEST + R"("}, "timeout": 10}, {"tap": ")" +
                 GUEST + R"("}, {"until": {"visible": ")" + toggle + R"("}, "timeout": 10}])"),
            0)
      << runner.Failure();
  // The first tap meets an error, as a failed request shows it.
  int taps = 0;
  // The event comes for switching on and for switching off, so the repeated tap counts as well
  // although it turns the toggle back. Only the first tap raises the error; otherwise the retry
  // would meet it again.
  driver->Find(toggle)->GetComponent<Gui::Toggle>()->OnValueChanged().Subscribe([&taps](bool) {
    if (++taps == 1) Ostrelvane::UI::ButtonActionPopup::ShowErrorPopup("failed", nullptr);
  });
  const std::string ok = "Canvas/Canvas6/SafeArea/ButtonActionPopup/Panel/Ok";
  // The wait keeps the script running for 60 frames after the tap, in which the error is closed
  // and the tap repeated; without it the script could end before the retry.
  const std::string script = std::string(R"([{"tap": ")") + toggle + R"("}, {"wait": 1}])";
  ScenarioRunner retrying;
  runner = std::move(retrying);
  // Comes after the move, which would replace the list along with the rest of the runner. The list
  // names the buttons that close an error.
  runner.SetRetry({ok});
  EXPECT_EQ(Play(script), 0) << runner.Failure();
  EXPECT_EQ(taps, 2) << "the tap sent again once the error was closed";
  EXPECT_EQ(runner.Retries(), 1);
  EXPECT_FALSE(Shown(ok));
}

// Widgets that a failed tap took away (a popup that closes as it sends, a selection cleared) are
// reached again from the latest earlier tap that can be pressed; a widget that stays is sent
// again alone.
TEST_F(ScenarioRunnerTest, InRetryModeWidgetsTheFailureTookAwayAreReachedFromAnEarlierTap) {
  const std::string panel = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/";
  const std::string terms = panel + "Terms/Toggle", page = panel + "Terms/TermsButton",
                    privacy = panel + "Privacy/Toggle";
  const std::string ok = "Canvas/Canvas6/SafeArea/ButtonActionPopup/Panel/Ok";
  StartIn("Title");
  ASSERT_EQ(Play(std::string(R"([{"until": {"visible": ")") + GUEST + R"("}, "timeout": 10}, {"tap": ")" +
                 GUEST + R"("}, {"until": {"visible": ")" + terms + R"("}, "timeout": 10}])"),
            0)
      << runner.Failure();
  // The privacy toggle shows the terms toggle and button; the first terms tap meets an error.
  bool takenAway = false;
  int termsTaps = 0, pageTaps = 0, privacyTaps = 0;
  Engine::GameObject* termsObject = driver->Find(terms);
  Engine::GameObject* pageObject = driver->Find(page);
  // Shows both widgets whichever way the toggle turns, so the second privacy tap, which switches
  // it back, brings them back too.
  driver->Find(privacy)->GetComponent<Gui::Toggle>()->OnValueChanged().Subscribe([&](bool) {
    ++privacyTaps;
    termsObject->SetActive(true);
    pageObject->SetActive(true);
  });
  pageObject->GetComponent<Gui::Button>()->OnClick().Subscribe([&] { ++pageTaps; });
  termsObject->GetComponent<Gui::Toggle>()->OnValueChanged().Subscribe([&](bool) {
    // The error belongs to the first terms tap of a pass. Setting the counters to zero below arms
    // it again for the next pass.
    if (++termsTaps > 1) return;
    if (takenAway) {
      // With the toggle and the button both hidden, the privacy toggle is the latest earlier tap
      // that can still be pressed, so the retry has to go back that far.
      termsObject->SetActive(false);
      pageObject->SetActive(false);
    }
    Ostrelvane::UI::ButtonActionPopup::ShowErrorPopup("failed", nullptr);
  });
  // The order matters: privacy shows the other two, page lies between them, and terms fails last
  // with both earlier taps already made.
  const std::string script = R"([{"tap": ")" + privacy + R"("}, {"wait": 0.5}, {"tap": ")" + page +
                             R"("}, {"wait": 0.5}, {"tap": ")" + terms + R"("}, {"wait": 1}])";
  // The pass that hides the widgets ends with the repeated privacy tap having shown them again, so
  // the second pass starts with both on screen.
  for (const bool away : {true, false}) {
    SCOPED_TRACE(away ? "taken away" : "stays");
    takenAway = away;
    termsTaps = pageTaps = privacyTaps = 0;
    ScenarioRunner retrying;
    runner = std::move(retrying);
    runner.SetRetry({ok});
    EXPECT_EQ(Play(script), 0) << runner.Failure();
    EXPECT_EQ(termsTaps, 2);
    // Taken away, the path is replayed from privacy through page to terms, so each is tapped
    // twice. When the widgets stay, only terms is sent again and the other two keep their single
    // tap.
    EXPECT_EQ(pageTaps, away ? 2 : 1);
    EXPECT_EQ(privacyTaps, away ? 2 : 1);
    // Counts errors recovered from, not taps: the replay of three taps is one retry.
    EXPECT_EQ(runner.Retries(), 1);
  }
}

// SetRetry is not called, so nothing may press the popup's Ok in the 60 frames of the wait;
// closing errors has to be asked for.
TEST_F(ScenarioRunnerTest, WithoutRetryModeAnErrorStays) {
  StartIn("Title");
  const std::string ok = "Canvas/Canvas6/SafeArea/ButtonActionPopup/Panel/Ok";
  Ostrelvane::UI::ButtonActionPopup::ShowErrorPopup("failed", nullptr);
  EXPECT_EQ(Play(R"([{"wait": 1}])"), 0) << runner.Failure();
  EXPECT_TRUE(Shown(ok));
  EXPECT_EQ(runner.Retries(), 0);
}

TEST_F(ScenarioRunnerTest, APausedGameCannotHangAScript) {
  StartIn("Title");
  driver->SetTimeScale(0);
  EXPECT_EQ(Play(R"([{"wait": 1}, {"until": {"visible": "Nowhere"}, "timeout": 1}])"),
            ScenarioRunner::EXIT_FAILED);
  // The wait takes 60 frames and the condition's timeout another 60; the call that reports the
  // failure comes before a further step and adds none.
  EXPECT_EQ(frames, 60 + 60) << "waits and timeouts count frames, not game time";
}

TEST_F(ScenarioRunnerTest, ADragPressesMovesHoldsAndLiftsOneFinger) {
  StartIn("Title");
  auto* watcher = Engine::GameObject::Create("PointerWatcher")->AddComponent<PointerWatcher>();
  const std::string script = std::string(R"([
    {"until": {"visible": ")") +
                             GUEST + R"("}, "timeout": 5},
    {"drag": ")" + GUEST + R"(", "by": [30, 40], "hold": 0.5, "pointer": 2}
  ])";
  EXPECT_EQ(Play(script), 0) << runner.Failure();
  using K = Engine::RawInputEvent::Kind;
  // Exactly three events: the drag makes a single jump to its target, not a series of small moves.
  // The indexes below rely on the count.
  ASSERT_EQ(watcher->events.size(), 3u);
  // The press position is taken as the reference, so the test checks the distance moved and not
  // where the button is laid out.
  const Engine::Vector2 centre = watcher->events[0].position;
  EXPECT_EQ(watcher->events[0].kind, K::PointerDown);
  EXPECT_EQ(watcher->events[1].kind, K::PointerMove);
  EXPECT_EQ(watcher->events[2].kind, K::PointerUp);
  for (const auto& e : watcher->events) EXPECT_EQ(e.pointer, 2);
  // The script gives y downwards and the game counts it upwards, so a move by 30 and 40 arrives as
  // 30 and -40.
  EXPECT_EQ(watcher->events[1].position, centre + Engine::Vector2(30, -40)) << "y up on the screen";
  EXPECT_EQ(watcher->events[2].position, watcher->events[1].position);
  EXPECT_EQ(watcher->events[1].frame - watcher->events[0].frame, 1);
  EXPECT_EQ(watcher->events[2].frame - watcher->events[1].frame, 30) << "held for its half second";
}

TEST_F(ScenarioRunnerTest, ADragsShotIsTakenWhileTheFingerIsDown) {
  StartIn("Title");
  auto* watcher = Engine::GameObject::Create("PointerWatcher")->AddComponent<PointerWatcher>();
  size_t eventsAtShot = 0;
  std::string file;
  // Stands for the window's renderer, which a headless run has not.
  runner.SetScreenshot([&](const std::string& path, const std::function<void(bool, std::string)>& done) {
    file = path;
    eventsAtShot = watcher->events.size();
    done(true, "");
  });
  const std::string script = std::string(R"([
    {"until": {"visible": ")") +
                             GUEST + R"("}, "timeout": 5},
    {"drag": ")" + GUEST + R"(", "by": [10, 0], "hold": 0.2, "shot": "held.png"}
  ])";
  EXPECT_EQ(Play(script), 0) << runner.Failure();
  EXPECT_EQ(std::filesystem::path(file).filename(), "held.png");
  EXPECT_EQ(eventsAtShot, 2u) << "pressed and moved, not yet lifted";
  ASSERT_EQ(watcher->events.size(), 3u);
  EXPECT_EQ(watcher->events[2].kind, Engine::RawInputEvent::Kind::PointerUp);
}

// Load works without a game, so this is a plain test with no fixture. A text that is not JSON or
// not a list is refused as a whole; other errors name the step by its number from 1, print it and
// give the reason. Unlike failures while playing, these messages do not say failed.
TEST(ScenarioScript, AScriptThatDoesNotParseIsRefusedWithItsStep) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"[{\"wait\": 1}", "the script is not JSON"},
      {R"({"wait": 1})", "the script is a list of steps"},
      {R"([{"wait": 1}, 3])", "step 2 (3): a step is an object"},
      {R"([{"jump": 1}])", R"(step 1 ({"jump":1}): unknown step)"},
      {R"([{"wait": -1}])", R"(step 1 ({"wait":-1}): wait takes seconds)"},
      {R"([{"until": {"scene": "A", "visible": "B"}}])",
       R"(step 1 ({"until":{"scene":"A","visible":"B"}}): a condition names one of scene, visible, hidden, text or number)"},
      {R"([{"expect": {"number": "A", "equals": "5"}}])",
       R"(step 1 ({"expect":{"equals":"5","number":"A"}}): number takes a path and equals a whole number, or from and to bounds)"},
      {R"([{"expect": {"number": "A", "from": 5, "to": 4}}])",
       R"(step 1 ({"expect":{"from":5,"number":"A","to":4}}): number takes a path and equals a whole number, or from and to bounds)"},
      {R"([{"expect": {"number": "A", "equals": 5, "after": 1}}])",
       R"(step 1 ({"expect":{"after":1,"equals":5,"number":"A"}}): after takes a remembered name)"},
      {R"([{"remember": "A"}])", R"(step 1 ({"remember":"A"}): remember takes a path and a name as)"},
      {R"([{"expect": {"text": "A"}}])",
       R"(step 1 ({"expect":{"text":"A"}}): text takes a path and equals a text)"},
      {R"([{"until": {"scene": "A"}, "timeout": "soon"}])",
       R"(step 1 ({"timeout":"soon","until":{"scene":"A"}}): timeout takes seconds)"},
      {R"([{"tap": 5}])", R"(step 1 ({"tap":5}): tap takes a text)"},
      {R"([{"dump": ""}])", R"(step 1 ({"dump":""}): dump takes a text)"},
      {R"([{"tap": "A", "hold": 1}])", R"(step 1 ({"hold":1,"tap":"A"}): only a key or a drag is held)"},
      {R"([{"drag": "A"}])", R"(step 1 ({"drag":"A"}): a drag moves by [x, y] pixels)"},
      {R"([{"drag": "A", "by": [1, "up"]}])",
       R"(step 1 ({"by":[1,"up"],"drag":"A"}): a drag moves by [x, y] pixels)"},
      {R"([{"drag": "A", "by": [1, 2], "pointer": -1}])",
       R"(step 1 ({"by":[1,2],"drag":"A","pointer":-1}): pointer takes a finger 0 to 9)"},
      {R"([{"drag": "A", "by": [1, 2], "shot": ""}])",
       R"(step 1 ({"by":[1,2],"drag":"A","shot":""}): shot takes a file)"},
      {R"([{"key": "a", "shot": "a.png"}])",
       R"(step 1 ({"key":"a","shot":"a.png"}): only a drag takes a shot)"},
      {R"([{"key": "a", "hold": -1}])", R"(step 1 ({"hold":-1,"key":"a"}): hold takes seconds)"},
      {R"([{"answer": 1}])", R"(step 1 ({"answer":1}): answer takes a text)"},
      {R"([{"type": ["a"]}])", R"(step 1 ({"type":["a"]}): type takes a text)"},
  };
  for (const Case& c : cases) {
    ScenarioRunner runner;
    auto error = runner.Load(c.script);
    // Stops the test before the empty optional would be read below.
    ASSERT_TRUE(error.has_value()) << c.script;
    EXPECT_EQ(*error, c.error);
    // The case with a valid wait before the bad step shows that earlier steps are dropped too: a
    // script is taken whole or not at all.
    EXPECT_EQ(runner.StepCount(), 0u) << "a refused script runs nothing";
  }
}

}  // namespace
