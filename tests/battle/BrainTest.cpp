/*
 * Runs the fighters' brain in two settings: a bare brain whose actions and decisions only count
 * and record, then a gunner whose brain detects targets and aims a weapon. Both build their states
 * by hand, each transition pairing a decision with the state names its answers lead to. The tests
 * step the driver and read back the counters, the current state, the target or the aim. Actions
 * and decisions have separate frequencies, so the time stepped decides what a test can observe.
 */
#include "battle/characters/AIBrainKinds.h"
#include "battle/skills/BrainWeaponActions.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/WeaponAim.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Time.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

// Records its ticks and hooks.
class CountingAction final : public AIAction {
 public:
  void OnEnterState() override { ++entered; }
  void OnExitState() override { ++exited; }
  void PerformAction() override { ticks.push_back(Engine::Time::time()); }
  std::vector<float> ticks;
  int entered = 0, exited = 0;
};

class FixedDecision final : public AIDecision {
 public:
  // Counts before answering, so a test can tell a decision that said no from one that was not
  // asked.
  [[nodiscard]] bool Decide() override {
    ++asked;
    return answer;
  }
  bool answer = false;
  int asked = 0;
};

// A bare brain: states "idle", "a", "b" and "dead", each with its own counting action; idle has
// two transitions over two decisions.
class BrainTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    auto* go = Engine::GameObject::Create("Brain");
    brain = go->AddComponent<AIAgent>();
    for (const char* name : {"idle", "a", "b", "dead"}) {
      auto* child = Engine::GameObject::Create(name, &go->GetTransform());
      actions[name] = child->AddComponent<CountingAction>();
      AIState state;
      state.stateName = name;
      state.actions.emplace_back(actions[name]);
      brain->states.push_back(std::move(state));
    }
    first = Engine::GameObject::Create("First", &go->GetTransform())->AddComponent<FixedDecision>();
    second = Engine::GameObject::Create("Second", &go->GetTransform())->AddComponent<FixedDecision>();
    // Each transition holds a decision, the state for yes and the state for no; an empty name
    // means stay. Order matters, as the first is asked before the second. The other states have no
    // transitions, so the brain leaves them only when a test says so.
    brain->states[0].transitions = {{first, "a", ""}, {second, "b", ""}};
    brain->_actionFrequency = 0.5f;
    brain->_decisionFrequency = 0.1f;
    brain->Initialize(nullptr);
    // Runs idle's enter hook, so each test starts with idle entered once.
    brain->TransitionToState("idle");
  }
  [[nodiscard]] std::string Current() const {
    return brain->currentState() != nullptr ? brain->currentState()->stateName : "";
  }

  AIAgent* brain = nullptr;
  std::map<std::string, CountingAction*> actions;
  FixedDecision* first = nullptr;
  FixedDecision* second = nullptr;
};

// Three seconds are 180 frames, enough for the four ticks required at about 31 frames each.
TEST_F(BrainTest, ActionsTickOnlyAfterStrictlyMoreThanTheirFrequency) {
  StepSeconds(3);
  const std::vector<float>& ticks = actions["idle"]->ticks;
  ASSERT_GE(ticks.size(), 4u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(ticks[i] - ticks[i - 1], 0.5f) << "never twice within the frequency";
    // At 60 frames a second, 31 frames are 0.517 s and stay under the limit of 0.525, while 32
    // frames are 0.533 s and fail.
    EXPECT_LE(ticks[i] - ticks[i - 1], 0.5f + 1.5f / 60) << "on the first frame past it";
  }
}

TEST_F(BrainTest, OnlyTheFirstTransitionThatNamesAStateActs) {
  first->answer = second->answer = true;
  StepSeconds(0.2f);
  EXPECT_EQ(Current(), "a");
  EXPECT_EQ(second->asked, 0) << "nothing after the change is asked";

  // With the first one's true state empty, the second decides, and both are asked.
  brain->TransitionToState("idle");
  brain->states[0].transitions[0].trueState.clear();
  // The first half has already asked this one; the second decision still stands at zero.
  first->asked = 0;
  StepSeconds(0.2f);
  EXPECT_EQ(Current(), "b");
  EXPECT_EQ(first->asked, 1);
  EXPECT_EQ(second->asked, 1);
}

TEST_F(BrainTest, StateChangesRunExitThenEnterHooksAndNotForTheSameName) {
  CountingAction& idle = *actions["idle"];
  EXPECT_EQ(idle.entered, 1);
  brain->TransitionToState("idle");
  EXPECT_EQ(idle.entered, 1) << "the current state's name changes nothing";
  brain->TransitionToState("dead");
  EXPECT_EQ(idle.exited, 1);
  EXPECT_EQ(actions["dead"]->entered, 1);
}

// The 120 frozen frames would hold several action periods, but the periods count scaled time,
// which stands still.
TEST_F(BrainTest, FrozenAtTimeScaleZeroAndStoppedWithoutAState) {
  driver.SetTimeScale(0);
  driver.Step(120);
  EXPECT_TRUE(actions["idle"]->ticks.empty());
  driver.SetTimeScale(1);
  StepSeconds(1);
  EXPECT_FALSE(actions["idle"]->ticks.empty());

  // An unknown name leaves no state: nothing ticks until a known one comes.
  brain->TransitionToState("nowhere");
  EXPECT_EQ(brain->currentState(), nullptr);
  first->answer = true;
  // Idle asked this decision during the second just run. Its answer is now yes, so being asked
  // would also move the brain to a.
  first->asked = 0;
  StepSeconds(1);
  EXPECT_EQ(first->asked, 0);
  brain->TransitionToState("a");
  StepSeconds(1);
  EXPECT_FALSE(actions["a"]->ticks.empty());
}

// A shooter whose brain looks for the nearest target on screen and shoots it with its gun.
class ShootBrainTest : public WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    shooter->GetGameObject().SetActive(false);  // this one shoots through the real brain
    // Furnish runs inside MakeFighter and fills handle, agent and shoot, so handle can be used
    // right after this call.
    gunner = MakeFighter("Gunner", {0, 0}, model->character, Character::CharacterType::Player, nullptr,
                         [this](Engine::GameObject& go) { Furnish(go); });
    gunner->GetGameObject().SetLayer(Engine::LayerNames::NameToLayer("Player"));
    gunner->damageOverride = 10;
    handle->inventory()->SetWeaponInfo(Info("Projectile_EnergyBall", SkillAttackType::Basic));
  }
  // One detect decision serves both states: in idle a yes leads to shooting, while in shooting a
  // yes stays and a no returns to idle.
  void Furnish(Engine::GameObject& go) {
    handle = go.AddComponent<CharacterHandleWeapon>();
    handle->_initialWeapon = "Weapon_Gun";
    agent = go.AddComponent<AIAgent>();
    auto* b = Engine::GameObject::Create("Brain", &go.GetTransform());
    auto* detect = Engine::GameObject::Create("Detect", &b->GetTransform())
                       ->AddComponent<AIDecisionDetectNearestTarget>();
    shoot = Engine::GameObject::Create("Shoot", &b->GetTransform())->AddComponent<AIActionShoot>();
    shoot->_aimAtTarget = true;
    AIState idle;
    idle.stateName = "idle";
    idle.transitions = {{detect, "shooting", ""}};
    AIState shooting;
    shooting.stateName = "shooting";
    shooting.actions.emplace_back(shoot);
    shooting.transitions = {{detect, "", "idle"}};
    agent->states.push_back(std::move(idle));
    agent->states.push_back(std::move(shooting));
    agent->_actionFrequency = 0.1f;
    agent->_decisionFrequency = 0.1f;
  }
  TestFighter* gunner = nullptr;
  CharacterHandleWeapon* handle = nullptr;
  AIAgent* agent = nullptr;
  AIActionShoot* shoot = nullptr;
};

// The dummies stand on opposite sides, so the sign of the aim's x tells which one is aimed at: the
// near one is about 3.2 away on the right, the far one 6 away on the left.
TEST_F(ShootBrainTest, AimsAtTheNearestTargetTheManagerGivesAndLeavesTheFiringToTheSkill) {
  TestFighter* far = Dummy("Far", {-6, 0});
  TestFighter* near = Dummy("Near", {3, 1});
  StepSeconds(2);
  EXPECT_EQ(agent->target.Get(), &near->GetGameObject());
  const WeaponAim* aim = handle->weaponAim();
  ASSERT_NE(aim, nullptr);
  EXPECT_GT(aim->currentAim().x, 0) << "aimed toward the near one";
  EXPECT_FLOAT_EQ(Lost(*near), 0) << "the weapon fires as the player's weapon skill, not here";

  // Once the nearest dies the manager gives the other one.
  near->health()->Kill();
  StepSeconds(2);
  EXPECT_EQ(agent->target.Get(), &far->GetGameObject());
  EXPECT_LT(aim->currentAim().x, 0);
  EXPECT_FLOAT_EQ(Lost(*far), 0);
}

// Manual aim is set before the dummy exists and before any time is stepped here, so no earlier
// detection can have left a target behind.
TEST_F(ShootBrainTest, ManualAimDetectsNothing) {
  gunner->aimType = AimType::Manual;
  TestFighter* near = Dummy("Near", {3, 0});
  StepSeconds(1);
  EXPECT_EQ(agent->target.Get(), nullptr);
  EXPECT_FLOAT_EQ(Lost(*near), 0);
}

}  // namespace
