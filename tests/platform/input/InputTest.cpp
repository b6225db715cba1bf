/*
 * Feeds raw key, stick and trigger events through the input system and checks which action
 * callbacks come out, in what order and with what value. For raw events the path is fixed: they
 * are pushed to RawInput, BeginFrame makes them current, and the system's Update turns them into
 * started, performed and canceled calls that the fixture records. On-screen values skip RawInput
 * and wait in the system for the next update. RawInput is shared by the process, so the fixture
 * resets it before and after each test. The last two tests cover loading errors and an asset that
 * outlives its system.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/RawInput.h"
#include "platform/input/ActionAsset.h"
#include "platform/input/InputSystem.h"
#include "tests/common/TempDir.h"

using namespace Input;
using Engine::RawInputEvent;
using Engine::Vector2;
using Kind = RawInputEvent::Kind;

namespace {

// One callback as the test saw it. Buttons use the same Vector2 as sticks, with the pressure in x
// and 0 in y.
struct Report {
  std::string action;
  ActionPhase phase;
  Vector2 value;
};

// Lets googletest print readable reports when a comparison fails. It stands in the same namespace
// as Report so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Report& r) {
  return os << r.action << ' ' << static_cast<int>(r.phase) << " (" << r.value.x << ", " << r.value.y << ')';
}

// Fills in kind and name alone; value and device keep their defaults, which Axis then overrides.
RawInputEvent Key(Kind kind, const char* key) {
  RawInputEvent e;
  e.kind = kind;
  e.key = key;
  return e;
}
RawInputEvent Down(const char* key) {
  return Key(Kind::KeyDown, key);
}
RawInputEvent Up(const char* key) {
  return Key(Kind::KeyUp, key);
}
// The pad number keeps the controls of several gamepads apart; the tests use 0 and 1.
RawInputEvent Axis(const char* axis, float value, int32_t pad = 0) {
  RawInputEvent e = Key(Kind::GamepadAxis, axis);
  e.value = value;
  e.device = pad;
  return e;
}

constexpr auto S = ActionPhase::Started;
constexpr auto P = ActionPhase::Performed;
constexpr auto C = ActionPhase::Canceled;
// Each part of (1, 1) scaled to length 1: 1 / sqrt(2), about 0.7071.
const float DIAG = std::sqrt(0.5f);

// The game's own player controls, fed through RawInput as the window and the headless driver do.
class InputActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Events or held keys left in the shared RawInput by an earlier test would otherwise show up
    // in this one's first frame.
    Engine::RawInput::Get().Reset();
    auto loaded =
        ActionAsset::LoadFile(TestCommon::AssetsDir() / "config/input/PlayerControls.json", _system);
    ASSERT_TRUE(loaded.asset) << loaded.error;
    _asset = std::move(loaded.asset);
    _map = _asset->FindMap("Player Controls");
    ASSERT_NE(_map, nullptr);
    for (const char* name : {"Movement", "Skill", "Dash"}) {
      Action* action = _map->FindAction(name);
      ASSERT_NE(action, nullptr) << name;
      // The same recorder serves all three actions and phases, so _reports keeps the order of
      // calls across actions as well as within one. The captured name points at a string literal
      // and stays valid.
      auto record = [this, name](const CallbackContext& c) {
        _reports.push_back({name, c.phase, c.ReadValue<Vector2>()});
      };
      action->started.Subscribe(record);
      action->performed.Subscribe(record);
      action->canceled.Subscribe(record);
    }
    // Enabled after the subscriptions are in place, so no callback can come before the recorder is
    // listening.
    _map->Enable();
  }
  void TearDown() override { Engine::RawInput::Get().Reset(); }

  // One frame: the events arrive, the engine makes them current, the input system reads them.
  std::vector<Report> Frame(std::vector<RawInputEvent> events = {}) {
    for (auto& e : events) Engine::RawInput::Get().Push(std::move(e));
    Engine::RawInput::Get().BeginFrame();
    // Cleared right before the update, so the result holds this frame's callbacks alone. Reports
    // made between frames, as by Disable, must be read before the next call to Frame.
    _reports.clear();
    _system.Update();
    return _reports;
  }

  static void Expect(const std::vector<Report>& actual, const std::vector<Report>& expected) {
    // The size check must be fatal, since the loop indexes expected by actual's length. It ends
    // just this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(actual[i].action, expected[i].action);
      EXPECT_EQ(actual[i].phase, expected[i].phase);
      EXPECT_NEAR(actual[i].value.x, expected[i].value.x, 1e-4f);
      EXPECT_NEAR(actual[i].value.y, expected[i].value.y, 1e-4f);
    }
  }

  // Declared before the asset, which was loaded against it, so the asset is destroyed first. _map
  // points into the asset and owns nothing.
  InputSystem _system;
  std::unique_ptr<ActionAsset> _asset;
  ActionMap* _map = nullptr;
  std::vector<Report> _reports;
};

TEST_F(InputActions, AssetHoldsTheMapActionsBindingsAndSchemes) {
  ASSERT_EQ(_asset->Maps().size(), 1u);
  const auto& actions = _map->Actions();
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0]->Name(), "Movement");
  EXPECT_EQ(actions[0]->Type(), ActionType::Value);
  EXPECT_TRUE(actions[0]->IsVector());
  EXPECT_TRUE(actions[0]->InitialStateCheck());
  EXPECT_EQ(actions[1]->Type(), ActionType::Button);
  EXPECT_FALSE(actions[2]->InitialStateCheck());
  // An action can be found by "map/action" or by its bare name, and both give the very object held
  // by the map.
  EXPECT_EQ(_asset->FindAction("Player Controls/Dash"), actions[2].get());
  EXPECT_EQ(_asset->FindAction("Skill"), actions[1].get());
  EXPECT_EQ(_asset->FindAction("Player Controls/Jump"), nullptr);

  const auto& b = _map->Bindings();
  ASSERT_EQ(b.size(), 10u);
  // A composite is stored as a head entry followed by its parts: WASD at 0, its four directions at
  // 1 to 4, and the stick as the next plain binding at 5.
  EXPECT_TRUE(b[0].isComposite);
  EXPECT_EQ(b[0].name, "WASD");
  EXPECT_EQ(b[1].name, "up");
  EXPECT_TRUE(b[4].isPartOfComposite);
  EXPECT_EQ(b[5].path, "<Gamepad>/leftStick");
  EXPECT_EQ(b[8].groups, std::vector<std::string>{"Keyboard and Mouse"});  // written ";Keyboard and Mouse"
  EXPECT_TRUE(b[9].groups.empty());

  const auto& schemes = _asset->ControlSchemes();
  ASSERT_EQ(schemes.size(), 3u);
  EXPECT_EQ(schemes[0].name, "Keyboard and Mouse");
  EXPECT_EQ(schemes[1].bindingGroup, "TouchScreen");
  EXPECT_TRUE(schemes[2].devices.empty());
  EXPECT_EQ(_asset->FindControlSchemeIndex("Gamepad"), 2);
  // Scheme names must match as a whole; "Mouse" does not find "Keyboard and Mouse".
  EXPECT_EQ(_asset->FindControlSchemeIndex("Mouse"), -1);
}

TEST_F(InputActions, KeyReportsStartedPerformedCanceledInOrder) {
  // Started and performed both arrive in the update that sees the press, started first.
  Expect(Frame({Down("Space")}), {{"Skill", S, {1, 0}}, {"Skill", P, {1, 0}}});
  // No release came in between, so a second down event for a held key changes nothing.
  Expect(Frame({Down("Space")}), {});  // key repeat
  Expect(Frame({Up("Space")}), {{"Skill", C, {0, 0}}});
  // A tap inside one frame is not lost.
  Expect(Frame({Down("Left Shift"), Up("Left Shift")}),
         {{"Dash", S, {1, 0}}, {"Dash", P, {1, 0}}, {"Dash", C, {0, 0}}});
  Expect(Frame({Down("Q"), Down("Escape")}), {});  // unbound keys
}

TEST_F(InputActions, WasdCompositeIsNormalised) {
  Expect(Frame({Down("W")}), {{"Movement", S, {0, 1}}, {"Movement", P, {0, 1}}});
  // W and D give (1, 1), brought to length 1. The action was already under way, so the new value
  // arrives as performed, with no second started.
  Expect(Frame({Down("D")}), {{"Movement", P, {DIAG, DIAG}}});
  Expect(Frame({Up("W")}), {{"Movement", P, {1, 0}}});
  Expect(Frame({Down("A")}), {{"Movement", C, {0, 0}}});  // left and right cancel out
  // The events are evaluated one by one. Releasing D leaves A alone, so the action starts at (-1,
  // 0); S then makes (-1, -1), which is normalised to the diagonal.
  Expect(Frame({Up("D"), Down("S")}),
         {{"Movement", S, {-1, 0}}, {"Movement", P, {-1, 0}}, {"Movement", P, {-DIAG, -DIAG}}});
  // After A is released S still gives (0, -1), which is reported before the release of S brings
  // the value to zero and cancels.
  Expect(Frame({Up("A"), Up("S")}), {{"Movement", P, {0, -1}}, {"Movement", C, {0, 0}}});
}

TEST_F(InputActions, GamepadStickAndTriggersReachTheActions) {
  Expect(Frame({Axis("leftx", 0.1f), Axis("lefty", -0.05f)}), {});  // resting noise is dead
  Expect(Frame({Axis("lefty", 0), Axis("leftx", 1.0f)}), {{"Movement", S, {1, 0}}, {"Movement", P, {1, 0}}});
  // The stick's x is still 1 from the frame before, so pushing up gives (1, 1), limited to length
  // 1.
  Expect(Frame({Axis("lefty", -1.0f)}), {{"Movement", P, {DIAG, DIAG}}});  // SDL's y is down
  // Each axis event is handled on its own: with x back at 0 the stick still points up, and the
  // cancel comes when y follows.
  Expect(Frame({Axis("leftx", 0), Axis("lefty", 0)}), {{"Movement", P, {0, 1}}, {"Movement", C, {0, 0}}});

  // A trigger presses at 0.5 and releases below 0.375, reporting its pressure.
  Expect(Frame({Axis("righttrigger", 0.3f)}), {});
  Expect(Frame({Axis("righttrigger", 0.8f)}), {{"Skill", S, {0.8f, 0}}, {"Skill", P, {0.8f, 0}}});
  // 0.45 is under the press point but above the release point, so the button stays held. The
  // changed pressure is not reported either.
  Expect(Frame({Axis("righttrigger", 0.45f)}), {});
  Expect(Frame({Axis("righttrigger", 0.2f)}), {{"Skill", C, {0, 0}}});

  // Two pads and a keyboard: the most actuated control drives the value.
  Expect(Frame({Down("D"), Axis("leftx", -0.6f, 1)}), {{"Movement", S, {1, 0}}, {"Movement", P, {1, 0}}});
  // The second pad's stick, held all along, takes over when D is released. Its raw -0.6 arrives as
  // -0.59375 because stick travel is rescaled around the dead zone, while a full 1.0 still gives
  // 1.
  Expect(Frame({Up("D")}), {{"Movement", P, {-0.59375f, 0}}});
  // A pad unplugged while held lets go of its controls.
  RawInputEvent removed;
  removed.kind = Kind::GamepadRemoved;
  removed.device = 1;
  // Both events fall in one frame: the trigger first starts Dash, then the removal cancels
  // Movement, held by that pad's stick, and Dash. The device number must match the pad whose
  // controls are held.
  Expect(Frame({Axis("lefttrigger", 1.0f, 1), removed}),
         {{"Dash", S, {1, 0}}, {"Dash", P, {1, 0}}, {"Movement", C, {0, 0}}, {"Dash", C, {0, 0}}});
  Expect(Frame({Key(Kind::GamepadButtonDown, "a")}), {});  // bound to nothing here
}

TEST_F(InputActions, OnScreenControlsFeedTheSameActions) {
  // On-screen stick values are not rescaled like raw pad axes: 0.5 comes out as exactly 0.5 below.
  EXPECT_TRUE(_system.SetOnScreenValue("<Gamepad>/leftStick", Vector2{0, 0.5f}));
  EXPECT_TRUE(_system.SetOnScreenValue("<Gamepad>/rightTrigger", 1.0f));
  EXPECT_TRUE(_reports.empty());  // applied at the next update, not inside the UI's call
  Expect(
      Frame(),
      {{"Movement", S, {0, 0.5f}}, {"Movement", P, {0, 0.5f}}, {"Skill", S, {1, 0}}, {"Skill", P, {1, 0}}});
  // (3, 4) has length 5 and is brought back to length 1, giving (0.6, 0.8).
  EXPECT_TRUE(_system.SetOnScreenValue("<Gamepad>/leftStick", Vector2{3, 4}));  // held past the rim
  Expect(Frame(), {{"Movement", P, {0.6f, 0.8f}}});
  EXPECT_TRUE(_system.SetOnScreenValue("<Gamepad>/leftStick", Vector2{}));
  EXPECT_TRUE(_system.SetOnScreenValue("<Gamepad>/rightTrigger", 0.0f));
  Expect(Frame(), {{"Movement", C, {0, 0}}, {"Skill", C, {0, 0}}});
  EXPECT_TRUE(_system.SetOnScreenValue("<Keyboard>/leftShift", 1.0f));
  Expect(Frame(), {{"Dash", S, {1, 0}}, {"Dash", P, {1, 0}}});

  // A value of the wrong shape is refused: a trigger takes a single number and a stick a vector. A
  // path that is not a known control is refused too.
  EXPECT_FALSE(_system.SetOnScreenValue("<Gamepad>/rightTrigger", Vector2{1, 0}));
  EXPECT_FALSE(_system.SetOnScreenValue("<Gamepad>/leftStick", 1.0f));
  EXPECT_FALSE(_system.SetOnScreenValue("<Touchscreen>/primaryTouch", 1.0f));
}

TEST_F(InputActions, DisabledMapSendsNothingAndEnablingChecksHeldControls) {
  Frame({Down("W")});
  // Drops the reports of the W press, so that what Disable itself sends can be checked without
  // running a frame.
  _reports.clear();
  _map->Disable();  // a held action is canceled on the spot
  Expect(_reports, {{"Movement", C, {0, 0}}});
  EXPECT_EQ(_map->FindAction("Movement")->Phase(), ActionPhase::Disabled);
  // Nothing is reported while disabled, yet the system goes on tracking which controls are held;
  // the checks after enabling depend on that.
  Expect(Frame({Down("Space"), Up("W"), Down("W"), Axis("leftx", 1)}), {});
  EXPECT_TRUE(_system.SetOnScreenValue("<Keyboard>/leftShift", 1.0f));
  Expect(Frame(), {});

  // Movement checks what is held when enabled; the buttons wait for a new press.
  _map->Enable();
  // W and the stick are both fully held, and the expected value is the keyboard's. Space and the
  // on-screen shift are held as well but start nothing.
  Expect(Frame(), {{"Movement", S, {0, 1}}, {"Movement", P, {0, 1}}});
  // Space counted as held since before the map was enabled, so it must be released before a press
  // can start Skill.
  Expect(Frame({Up("Space"), Down("Space")}), {{"Skill", S, {1, 0}}, {"Skill", P, {1, 0}}});
}

TEST_F(InputActions, HandlerMayDisableTheMapMidReport) {
  Action* skill = _map->FindAction("Skill");
  // Subscribed after the fixture's recorder, so the recorder notes started before this handler
  // disables the map. In the opposite order the cancel would be recorded first.
  skill->started.Subscribe([this](const CallbackContext&) { _map->Disable(); });
  // Started, then the cancel of the disable; no performed after it, and nothing more.
  Expect(Frame({Down("Space"), Down("W")}), {{"Skill", S, {1, 0}}, {"Skill", C, {0, 0}}});
}

TEST_F(InputActions, BindingMaskKeepsOneSchemesBindings) {
  // Limits the whole asset to bindings whose groups include Gamepad, so the keys pressed next are
  // tracked but reach no action.
  _asset->SetBindingMask("Gamepad");
  Expect(Frame({Down("W"), Down("Space")}), {});
  Expect(Frame({Axis("leftx", 1)}), {{"Movement", S, {1, 0}}, {"Movement", P, {1, 0}}});
  Expect(Frame({Axis("righttrigger", 1)}), {});  // a binding without groups is in no scheme

  // The map's own mask wins: the stick drops out, the held W takes over. Space, pressed while
  // masked out, waits for a new press like any button.
  _map->SetBindingMask("Keyboard and Mouse");
  // Movement was already running from the stick, so the switch to W is a change of value:
  // performed alone, without canceled and started.
  Expect(Frame(), {{"Movement", P, {0, 1}}});
  Expect(Frame({Down("Left Shift"), Axis("lefttrigger", 1)}), {{"Dash", S, {1, 0}}, {"Dash", P, {1, 0}}});
  // With both masks gone all bindings count again. Space and the right trigger, pressed while
  // masked out, are still held, and the next frame expects no Skill report from them.
  _map->SetBindingMask(std::nullopt);
  _asset->SetBindingMask(std::nullopt);
  Expect(Frame({Up("W"), Up("Left Shift")}),
         {{"Movement", P, {1, 0}}});  // the stick again; the trigger holds Dash
}

TEST(InputAssetLoad, MalformedAssetsGiveAnErrorNotACrash) {
  // Wraps a binding in an otherwise valid map with one Vector2 action and one button, so the
  // binding is the sole cause of the error. The text may hold several bindings separated by
  // commas, as the 2DVector part case does.
  auto withBinding = [](const std::string& binding) {
    return R"({"maps": [{"name": "M", "actions": [{"name": "Move", "type": "Value", "expectedControlType": "Vector2"},
               {"name": "Fire", "type": "Button"}], "bindings": [)" +
           binding + "]}]}";
  };
  // Each pair is an asset text and a fragment its error must contain, so the surrounding wording
  // may change without breaking the test.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not valid JSON"},
      {R"({"maps": [)", "not valid JSON"},
      {"[1, 2]", "expected an object"},
      {R"({"maps": {}})", "'maps' must be a list"},
      {R"({"maps": [{"name": 5}]})", "'name' must be a text"},
      {R"({"maps": [{"name": "M", "colour": "red"}]})", "unknown field 'colour'"},
      {R"({"maps": [{"name": "M"}, {"name": "M"}]})", "a second map named 'M'"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Value"}, {"name": "A", "type": "Button"}]}]})",
       "a second action named 'A'"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Toggle"}]}]})", "type must be"},
      {R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Button", "initialStateCheck": 1}]}]})",
       "must be true or false"},
      {withBinding(R"({"action": "Jump", "path": "<Keyboard>/space"})"), "no action named 'Jump'"},
      {withBinding(R"({"action": "Fire", "path": "<Keyboard>/hyperspace"})"), "unknown control path"},
      {withBinding(R"({"action": "Fire", "path": "<Gamepad>/leftStick"})"), "a stick needs a Vector2 action"},
      {withBinding(R"({"action": "Move", "path": "<Keyboard>/w"})"), "needs a stick or a composite"},
      {withBinding(R"({"name": "up", "action": "Move", "path": "<Keyboard>/w", "isPartOfComposite": true})"),
       "must follow its composite"},
      {withBinding(R"({"action": "Move", "path": "3DVector", "isComposite": true})"), "unknown composite"},
      {withBinding(R"({"action": "Fire", "path": "2DVector", "isComposite": true})"),
       "needs a Vector2 action"},
      {withBinding(R"({"action": "Move", "path": "2DVector", "isComposite": true},
                     {"name": "forward", "action": "Move", "path": "<Keyboard>/w", "isPartOfComposite": true})"),
       "unknown 2DVector part 'forward'"},
      {R"({"controlSchemes": [{"name": "Pad", "devices": [{"devicePath": 3}]}]})",
       "controlSchemes[0].devices[0]"},
  };
  InputSystem system;
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    auto result = ActionAsset::Parse(text, system);
    // A failed parse gives no asset at all, not a partly filled one, and explains itself in the
    // error text.
    EXPECT_EQ(result.asset, nullptr);
    EXPECT_NE(result.error.find(error), std::string::npos) << result.error;
  }
  auto missing = ActionAsset::LoadFile("no/such/asset.json", system);
  EXPECT_EQ(missing.asset, nullptr);
  EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}

TEST(InputAssetLoad, AssetOutlivingItsSystemGoesQuiet) {
  // Held by pointer so that the system can be destroyed while the asset is still alive, the
  // reverse of the fixture's order.
  auto system = std::make_unique<InputSystem>();
  auto loaded = ActionAsset::LoadFile(TestCommon::AssetsDir() / "config/input/PlayerControls.json", *system);
  ASSERT_TRUE(loaded.asset);
  loaded.asset->Enable();
  system.reset();
  // Destroying the system leaves the asset disabled, although nobody called Disable on it.
  EXPECT_FALSE(loaded.asset->Enabled());
  loaded.asset->Enable();  // fed by nothing now, and safe
  loaded.asset.reset();
}

}  // namespace
