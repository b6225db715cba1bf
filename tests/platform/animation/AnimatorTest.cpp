#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "tests/common/CountingAllocator.h"
#include "tests/common/TempDir.h"

using namespace Animation;
using namespace Engine;

namespace {

// What happened to an animator, with the game time it happened at.
struct Entry {
  std::string what;
  float time;
};
std::vector<Entry>* g_log = nullptr;
void Note(std::string what) {
  if (g_log != nullptr) g_log->push_back({std::move(what), Time::time()});
}

// The behaviour the sample controller puts on states: notes enter and exit with its tag.
struct StateTag : StateMachineBehaviour {
  int type = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) override {
    Note("enter " + std::to_string(type));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo&, int32_t) override {
    Note("exit " + std::to_string(type));
  }
};

struct EventLog : Component, IAnimationEventReceiver {
  void ReceiveAnimationEvent(const AnimationEvent& e) override {
    Note(e.functionName + " " + std::to_string(e.intParameter));
  }
};

std::shared_ptr<AnimatorController> LoadSample() {
  static bool registered = false;
  if (!registered) {
    StateMachineBehaviour::Register(
        "StateTag",
        [](const nlohmann::json& fields, std::string& error) -> std::unique_ptr<StateMachineBehaviour> {
          auto it = fields.find("_type");
          if (it == fields.end() || !it->is_number_integer()) {
            error = "StateTag needs an integer _type";
            return nullptr;
          }
          auto b = std::make_unique<StateTag>();
          b->type = it->get<int>();
          return b;
        });
    registered = true;
  }
  auto result = AnimatorController::FromFile(TestCommon::AssetsDir() / "animations" / "SampleCharacter.json");
  EXPECT_TRUE(result.controller) << result.error;
  return result.controller;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    controller = LoadSample();
    ASSERT_TRUE(controller);
    object = GameObject::Create("Hero");
    animator = object->AddComponent<Animator>();
    object->AddComponent<EventLog>();
    animator->SetController(controller);
    animator->SetSpriteSink([this](std::string_view s) { sprites.emplace_back(s); });
    d.Step(1);
  }
  void TearDown() override { g_log = nullptr; }

  [[nodiscard]] std::vector<std::string> What() const {
    std::vector<std::string> out;
    for (const auto& e : log) out.push_back(e.what);
    return out;
  }
  [[nodiscard]] float TimeOf(const std::string& what) const {
    for (const auto& e : log)
      if (e.what == what) return e.time;
    return -1;
  }
  AnimatorStateInfo State(int32_t layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer); }

  Driver d;
  std::vector<Entry> log;
  std::vector<std::string> sprites;
  std::shared_ptr<AnimatorController> controller;
  GameObject* object = nullptr;
  Animator* animator = nullptr;
};

const int32_t ATTACK = Animator::StringToHash("Attack");
const int32_t RUN = Animator::StringToHash("Run");
const int32_t DEAD = Animator::StringToHash("Dead");

}  // namespace

// The attack clip raises 3, 4, 5 at 0.1, 0.25 and 0.45 s, then its exit time leads back to Idle.
class AnimatorAtTimeScale : public AnimatorFixture, public ::testing::WithParamInterface<float> {};

TEST_P(AnimatorAtTimeScale, TransitionsAndClipEventsFireInOrderOnGameTime) {
  const float scale = GetParam();
  d.SetTimeScale(scale);
  EXPECT_TRUE(State().IsName("Idle"));
  animator->SetTrigger(ATTACK);
  d.Step(1);
  float start = TimeOf("enter 4");
  ASSERT_GE(start, 0) << "the trigger took the transition at the next update";
  EXPECT_TRUE(State().IsName("Attack"));
  EXPECT_FALSE(animator->IsTriggerSet(ATTACK)) << "the transition used the trigger up";
  int frames = 0;
  while (!State().IsName("Idle") && frames < 600) {
    d.Step(1);
    ++frames;
  }
  EXPECT_EQ(What(), (std::vector<std::string>{"enter 4", "OnEvent 3", "OnEvent 4", "OnEvent 5", "exit 4"}));
  // Each event comes in the frame that reaches its time (the state entered a frame's time
  // before start), whatever the time scale.
  const float frame = static_cast<float>(d.GetOptions().frameSeconds) * scale;
  EXPECT_NEAR(TimeOf("OnEvent 3") - start, 0.1f - frame, frame + 1e-4f);
  EXPECT_NEAR(TimeOf("OnEvent 4") - start, 0.25f - frame, frame + 1e-4f);
  EXPECT_NEAR(TimeOf("OnEvent 5") - start, 0.45f - frame, frame + 1e-4f);
  EXPECT_NEAR(TimeOf("exit 4") - start, 0.5f - frame, frame + 1e-4f);
  EXPECT_NEAR(static_cast<float>(frames) * frame, 0.5f, 2 * frame) << "real frames stretch with the scale";
  // The time past the exit went on in Idle.
  EXPECT_LT(State().normalizedTime, frame + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Animation, AnimatorAtTimeScale, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param == 1.0f ? "FullSpeed" : "HalfSpeed"; });

TEST_F(AnimatorFixture, NothingMovesAtTimeScaleZero) {
  animator->SetTrigger(RUN);
  d.Step(10);
  ASSERT_TRUE(State().IsName("Run"));
  float t = State().normalizedTime;
  size_t events = log.size(), shown = sprites.size();
  d.SetTimeScale(0);
  animator->SetTrigger(ATTACK);
  d.Step(120);
  EXPECT_TRUE(State().IsName("Run"));
  EXPECT_EQ(State().normalizedTime, t);
  EXPECT_EQ(log.size(), events);
  EXPECT_EQ(sprites.size(), shown);
  // An animator on real time goes on.
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  d.Step(1);
  EXPECT_TRUE(State().IsName("Attack"));
}

TEST_F(AnimatorFixture, SpritesFollowTheClipThroughLibraryAndLayers) {
  EXPECT_EQ(sprites, (std::vector<std::string>{"Idle/0"}));
  d.StepSeconds(0.55f);
  EXPECT_EQ(sprites.back(), "Idle/1");
  // A library maps the clips' keys to this look's sprites; a key it lacks is used as it stands.
  auto look = std::make_shared<SpriteLibraryAsset>("Knight");
  look->Set("Idle/1", "knight_idle_1");
  auto* library = object->AddComponent<SpriteLibrary>();
  library->SetLibraryAsset(look);
  d.Step(1);
  EXPECT_EQ(animator->CurrentSprite(), "knight_idle_1");
  auto other = SpriteLibraryAsset::FromJsonText("Rogue", R"({"Idle/1": "rogue_idle_1"})");
  ASSERT_TRUE(other.asset) << other.error;
  library->SetLibraryAsset(other.asset);
  d.Step(1);
  EXPECT_EQ(animator->CurrentSprite(), "rogue_idle_1");
  EXPECT_FALSE(SpriteLibraryAsset::FromJsonText("Bad", R"({"a": 1})").asset);

  // The hit layer shows over the base layer only while it weighs something.
  animator->Play("Flash", 1, 0);
  d.Step(1);
  EXPECT_NE(animator->CurrentSprite(), "hit_flash");
  animator->SetLayerWeight(1, 1);
  animator->Play("Flash", 1, 0);
  d.Step(1);
  EXPECT_EQ(animator->CurrentSprite(), "hit_flash");
  d.StepSeconds(0.3f);
  EXPECT_TRUE(State(1).IsName("None")) << "Exit leads back to the layer's default state";
  EXPECT_EQ(animator->CurrentSprite(), "rogue_idle_1");
}

TEST_F(AnimatorFixture, ALibraryTakenAwayOrPutBackShowsAtTheNextUpdate) {
  d.StepSeconds(0.55f);
  auto look = [](const char* name, const char* sprite) {
    auto asset = std::make_shared<SpriteLibraryAsset>(name);
    asset->Set("Idle/1", sprite);
    return asset;
  };
  auto* library = object->AddComponent<SpriteLibrary>();
  library->SetLibraryAsset(look("Knight", "knight_idle_1"));
  d.Step(1);
  EXPECT_EQ(sprites.back(), "knight_idle_1");
  // Gone, the clip's key shows as it stands; a new library (where the old one may have lain) is
  // read at once.
  Destroy(library);
  d.Step(1);
  EXPECT_EQ(sprites.back(), "Idle/1");
  object->AddComponent<SpriteLibrary>()->SetLibraryAsset(look("Rogue", "rogue_idle_1"));
  d.Step(1);
  EXPECT_EQ(sprites.back(), "rogue_idle_1");
  // Each name was sent once, as it changed.
  d.Step(3);
  EXPECT_EQ(sprites,
            (std::vector<std::string>{"Idle/0", "Idle/1", "knight_idle_1", "Idle/1", "rogue_idle_1"}));
}

TEST_F(AnimatorFixture, ParametersByTypeAndStatesByHash) {
  EXPECT_EQ(animator->ParameterCount(), 6);
  EXPECT_EQ(static_cast<int>(animator->GetParameter(0)->type), 9) << "trigger";
  EXPECT_EQ(static_cast<int>(animator->GetParameter(2)->type), 4) << "bool";
  EXPECT_EQ(static_cast<int>(animator->GetParameter(3)->type), 1) << "float";
  EXPECT_EQ(static_cast<int>(animator->GetParameter(4)->type), 3) << "int";
  EXPECT_TRUE(animator->HasParameter(RUN, AnimatorControllerParameterType::Trigger));
  EXPECT_FALSE(animator->HasParameter(RUN, AnimatorControllerParameterType::Float));
  EXPECT_FALSE(animator->HasParameter(-1, AnimatorControllerParameterType::Trigger));
  animator->SetFloat(RUN, 3);  // a trigger is not a float
  EXPECT_FALSE(animator->IsTriggerSet(RUN));
  animator->SetFloat(Animator::StringToHash("AxisY"), -1);
  EXPECT_EQ(animator->GetFloat(Animator::StringToHash("AxisY")), -1);
  EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1) << "authored default";

  EXPECT_TRUE(animator->HasState(0, ATTACK));
  EXPECT_FALSE(animator->HasState(1, ATTACK));
  EXPECT_FALSE(animator->HasState(0, -1));
  animator->Play(-1, 0, 0);
  animator->Play(Animator::StringToHash("Missing"), 0, 0);
  d.Step(1);
  EXPECT_TRUE(State().IsName("Idle")) << "unknown states play nothing";
  EXPECT_TRUE(State().IsTag("Calm"));

  // A trigger no transition takes stays set until it is reset.
  animator->Play("Dead", 0, 0);
  animator->SetTrigger(RUN);
  d.Step(5);
  EXPECT_TRUE(animator->IsTriggerSet(RUN));
  animator->ResetTrigger(RUN);
  EXPECT_FALSE(animator->IsTriggerSet(RUN));

  // Play goes on with a state already playing and restarts it with a time.
  animator->Play("Run", 0, 0);
  d.StepSeconds(0.2f);
  float t = State().normalizedTime;
  animator->Play("Run");
  d.Step(1);
  EXPECT_GT(State().normalizedTime, t);
  animator->Play("Run", 0, 0.5f);
  d.Step(1);
  EXPECT_NEAR(State().normalizedTime, 0.5f + 1.0f / 60 / 0.6f, 1e-3f);
  // The speed parameter runs the state faster.
  animator->SetFloat(Animator::StringToHash("Speed"), 2);
  float before = State().normalizedTime;
  d.Step(6);
  EXPECT_NEAR(State().normalizedTime - before, 6 * 2 / 60.0f / 0.6f, 1e-3f);
}

TEST_F(AnimatorFixture, AnyStateTransitionDoesNotRestartItsOwnState) {
  animator->SetBool(DEAD, true);
  d.Step(1);
  ASSERT_TRUE(State().IsName("Dead"));
  d.StepSeconds(1.0f);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const Entry& e) { return e.what == "enter 8"; }), 1);
  EXPECT_GT(State().normalizedTime, 1) << "a clip that plays once goes on past its end";
  EXPECT_EQ(animator->CurrentSprite(), "Dead/1");
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const Entry& e) { return e.what == "OnEvent 8"; }), 1)
      << "the event at the clip's end fires once";
}

TEST_F(AnimatorFixture, AnimatedNumbersReachThePropertySink) {
  std::vector<float> alphas;
  animator->SetPropertySink([&](std::string_view path, std::string_view property, float v) {
    EXPECT_EQ(path, "");
    if (property == "color.a") alphas.push_back(v);
  });
  animator->Play("Dead", 0, 0);
  d.StepSeconds(0.5f);
  ASSERT_GT(alphas.size(), 10u);
  EXPECT_NEAR(alphas.front(), 1 - (1.0f / 60) / 0.4f, 1e-3f);
  EXPECT_EQ(alphas.back(), 0);
  EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
}

TEST_F(AnimatorFixture, OverridesReplaceClipsByName) {
  auto over = std::make_shared<AnimatorOverrideController>(controller);
  std::string error;
  auto sprint = AnimationClip::FromJsonText(
      "Sprint", R"({"length": 0.3, "loop": true, "sprites": [[0, "sprint_0"]]})", error);
  ASSERT_TRUE(sprint) << error;
  EXPECT_EQ(over->GetOverride("Run"), nullptr);
  over->SetClip("Run", sprint);
  EXPECT_EQ(over->GetOverride("Run"), sprint);
  animator->SetController(over);
  animator->SetTrigger(RUN);
  d.Step(2);
  EXPECT_EQ(animator->CurrentSprite(), "sprint_0");
  EXPECT_NEAR(State().length, 0.3f, 1e-5f);
  // Changed while playing: taken at the next update; null puts the original back.
  over->SetClip("Run", nullptr);
  d.Step(1);
  EXPECT_EQ(animator->CurrentSprite().rfind("Run/", 0), 0u);
  // The base controller is untouched for other animators.
  EXPECT_EQ(controller->ResolveClip("Run")->Name(), "Run");
}

TEST_F(AnimatorFixture, CallbacksMayPlayAndDeactivate) {
  // A receiver that ends the object at the attack's hit: nothing more is raised for it.
  struct EndAtHit : Component, IAnimationEventReceiver {
    void ReceiveAnimationEvent(const AnimationEvent& e) override {
      if (e.intParameter == 4) GetGameObject().SetActive(false);
    }
  };
  object->AddComponent<EndAtHit>();
  const float weight = animator->GetLayerWeight(0);
  animator->SetLayerWeight(0, weight * 0.5f);
  const uint64_t binds = animator->BindCount();
  animator->SetTrigger(ATTACK);
  d.StepSeconds(1.0f);
  EXPECT_EQ(What(), (std::vector<std::string>{"enter 4", "OnEvent 3", "OnEvent 4"}));
  EXPECT_FALSE(object->ActiveSelf());
  // Back from the pool, it starts over in its default state.
  object->SetActive(true);
  d.Step(1);
  EXPECT_TRUE(State().IsName("Idle"));
  EXPECT_FALSE(animator->IsTriggerSet(ATTACK));
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), weight) << "the layer's authored weight again";
  EXPECT_EQ(animator->BindCount(), binds + 1) << "its states and behaviours made anew";
}

// A state nothing can leave still runs at its speed parameter's pace, raises its clip's events
// each loop, and those added while it plays.
TEST(Animator, AStateWithoutWayOutKeepsItsPaceAndEvents) {
  auto loaded = AnimatorController::FromJsonText("Steady", R"({
    "parameters": [{"name": "Speed", "type": "Float", "default": 1}],
    "clips": {"Loop": {"length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "OnEvent", "int": 7}]}},
    "layers": [{"name": "Base", "defaultState": "Loop",
                "states": [{"name": "Loop", "clip": "Loop", "speedParameter": "Speed"}]}]})");
  ASSERT_TRUE(loaded.controller) << loaded.error;
  std::vector<Entry> log;
  g_log = &log;
  Driver d;
  GameObject* object = GameObject::Create("Steady");
  auto* animator = object->AddComponent<Animator>();
  object->AddComponent<EventLog>();
  animator->SetController(loaded.controller);
  d.Step(30);  // half a second
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-3f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].what, "OnEvent 7");
  animator->SetFloat(Animator::StringToHash("Speed"), 2);
  d.Step(15);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f) << "twice as fast";
  EXPECT_EQ(log.size(), 2u);
  loaded.controller->Clips().at("Loop")->AddEvent({0.4f, "OnEvent", 9, 0, ""});
  d.Step(15);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2].what, "OnEvent 7");
  EXPECT_EQ(log[3].what, "OnEvent 9");
  g_log = nullptr;
}

// ---- the runtime's spare behaviours ----

// A behaviour a bind remakes in place, of one of two kinds by the name it is registered under.
template <int KIND>
struct Spare : StateMachineBehaviour {
  static constexpr const char* NAMES[] = {"SpareA", "SpareB"};
  int type = 0;
  static void Register() {
    if (IsRegistered(NAMES[KIND])) return;
    StateMachineBehaviour::Register(NAMES[KIND], [](const nlohmann::json& fields, std::string&) {
      auto b = std::make_unique<Spare>();
      b->type = fields.value("_type", 0);
      return std::unique_ptr<StateMachineBehaviour>(std::move(b));
    });
  }
  bool Remake(std::string_view typeName, const nlohmann::json& fields) override {
    if (typeName != NAMES[KIND]) return false;
    type = fields.value("_type", 0);
    return true;
  }
};

void RegisterSpares() {
  Spare<0>::Register();
  Spare<1>::Register();
}

// A controller of one layer per entry of `layers`, each of that many states with one behaviour of
// `kind` each (0: one state without), and `parameters` float parameters.
std::shared_ptr<AnimatorController> Shaped(const std::string& name, std::vector<int> layers, int parameters,
                                           const char* kind = "SpareA") {
  RegisterSpares();
  nlohmann::json j;
  j["parameters"] = nlohmann::json::array();
  for (int p = 0; p < parameters; ++p)
    j["parameters"].push_back({{"name", "P" + std::to_string(p)}, {"type", "Float"}});
  for (size_t l = 0; l < layers.size(); ++l) {
    nlohmann::json states = nlohmann::json::array();
    for (int s = 0; s < std::max(layers[l], 1); ++s) {
      nlohmann::json state = {{"name", "S" + std::to_string(s)}};
      if (layers[l] > 0) state["behaviours"] = {{{"type", kind}, {"_type", s}}};
      states.push_back(state);
    }
    j["layers"].push_back({{"name", "L" + std::to_string(l)}, {"states", states}});
  }
  auto loaded = AnimatorController::FromJsonText(name, j.dump());
  EXPECT_TRUE(loaded.controller) << loaded.error;
  return loaded.controller;
}

// An object bound before a wider controller came to the runtime has its room and its share of
// spare behaviours made then, so its later bind to a controller of that width allocates nothing.
TEST(AnimatorSpares, AWiderControllerMakesRoomForThoseBoundBefore) {
  Driver d;
  auto narrow = Shaped("Narrow", {1}, 1);
  auto wide = Shaped("Wide", {3, 1}, 3);
  auto other = Shaped("Other", {3, 1}, 3);  // as wide, never bound before
  auto bound = [](const char* name, const std::shared_ptr<AnimatorController>& c) {
    auto* a = GameObject::Create(name)->AddComponent<Animator>();
    a->SetController(c);
    return a;
  };
  Animator* early = bound("Early", narrow);
  // One bound before and gone: the runtime forgets it before the wider bind walks the others.
  Animator* gone = bound("Gone", narrow);
  Animator* kept = bound("Kept", narrow);
  Destroy(&gone->GetGameObject());
  d.Step(1);
  bound("Wide", wide);
  for (Animator* a : {early, kept}) {
    const int64_t before = TestCommon::allocations.load();
    a->SetController(other);
    EXPECT_EQ(TestCommon::allocations.load() - before, 0) << a->GetGameObject().Name();
    int held = 0;
    a->ForEachBehaviour<Spare<0>>([&](const Spare<0>&) { ++held; });
    EXPECT_EQ(held, 4) << "a behaviour for every state";
    EXPECT_EQ(a->LayerCount(), 2);
  }
  d.Step(1);
}

// A bind takes back the very behaviour its object let go, by kind, however many of another kind
// were let go after it, and remakes one of those for its own state of that kind.
TEST(AnimatorSpares, ABindTakesEachKindFromItsOwnSpares) {
  Driver d;
  RegisterSpares();
  auto mixed = AnimatorController::FromJsonText("Mixed", R"({"layers": [{"name": "L", "states": [
      {"name": "S0", "behaviours": [{"type": "SpareB", "_type": 1}, {"type": "SpareA", "_type": 2}]}]}]})");
  ASSERT_TRUE(mixed.controller) << mixed.error;
  auto manyA = Shaped("ManyA", {40}, 0, "SpareA");
  auto bare = Shaped("Bare", {0}, 0);
  auto* many = GameObject::Create("Many")->AddComponent<Animator>();
  many->SetController(manyA);
  auto* a = GameObject::Create("Mixed")->AddComponent<Animator>();
  a->SetController(mixed.controller);
  const StateMachineBehaviour* heldB = nullptr;
  a->ForEachBehaviour<Spare<1>>([&](const Spare<1>& b) { heldB = &b; });
  a->SetController(bare);
  many->SetController(bare);  // forty of the other kind let go after it
  const int64_t before = TestCommon::allocations.load();
  a->SetController(mixed.controller);
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  int held = 0;
  a->ForEachBehaviour<Spare<1>>([&](const Spare<1>& b) {
    EXPECT_EQ(&b, heldB);
    EXPECT_EQ(b.type, 1);
    ++held;
  });
  a->ForEachBehaviour<Spare<0>>([&](const Spare<0>& b) {
    EXPECT_EQ(b.type, 2) << "remade for its new state";
    ++held;
  });
  EXPECT_EQ(held, 2);
}

TEST(AnimatorController, RefusesMalformedControllersWithAReason) {
  LoadSample();  // registers the sample's behaviour
  const char* states = R"("states": [{"name": "A"}, {"name": "B"}])";
  auto layer = [&](const std::string& extra) {
    return R"({"parameters": [{"name": "T", "type": "Trigger"}, {"name": "F", "type": "Float"}], "layers": [{)" +
           std::string(states) + extra + "}]}";
  };
  const std::vector<std::string> bad = {
      "not json",
      R"({"layers": []})",
      R"({"parameters": [{"name": "X", "type": "Vector"}], "layers": [{"states": [{"name": "A"}]}]})",
      R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
      R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})",
      R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
      R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "Nobody"}]}]}]})",
      R"({"layers": [{"states": [{"name": "A", "behaviours": [{"type": "StateTag"}]}]}]})",
      R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Q", "hasExitTime": true}]}]}]})",
      layer(R"(, "anyState": [{"to": "A", "conditions": [{"parameter": "Nope", "mode": "If"}]}])"),
      layer(R"(, "anyState": [{"to": "A", "conditions": [{"parameter": "F", "mode": "If"}]}])"),
      layer(R"(, "anyState": [{"to": "A"}])"),
      layer(R"(, "anyState": [{"to": "Exit", "hasExitTime": true}])"),
      R"({"clips": {"C": {"length": -1}}, "layers": [{"states": [{"name": "A"}]}]})",
      R"({"clips": {"C": {"events": [{"time": 0.1}]}}, "layers": [{"states": [{"name": "A"}]}]})",
  };
  for (const std::string& text : bad) {
    auto result = AnimatorController::FromJsonText("Bad", text);
    EXPECT_EQ(result.controller, nullptr) << text;
    EXPECT_FALSE(result.error.empty()) << text;
  }
  auto good = AnimatorController::FromJsonText(
      "Good",
      layer(
          R"(, "anyState": [{"to": "B", "conditions": [{"parameter": "F", "mode": "Greater", "threshold": 1}]}])"));
  EXPECT_TRUE(good.controller) << good.error;
  auto missing = AnimatorController::FromFile("/nonexistent/Controller.json");
  EXPECT_FALSE(missing.controller);
  EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}
