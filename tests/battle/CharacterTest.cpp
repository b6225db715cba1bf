/*
 * Checks how a fighter's parts work together: state changes, ability blocking, facing, hits, death
 * and respawn, input, and the animator that plays its states. The first tests use one plain enemy
 * and mostly look at its state right after a call or a few frames. The animated ones give a
 * fighter a small controller written as JSON, whose state behaviours report entries and exits back
 * to the character. A killed fighter is deactivated by its Dead state's exit, so those tests step
 * past the clip's end. Several tests imitate pooling by switching the object off and on, and check
 * that handlers are neither lost nor doubled.
 */
#include "battle/characters/AnimationEvents.h"
#include "core/InputManager.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;
using MS = CharacterStates::MovementStates;
using Cond = CharacterStates::Conditions;

using CharacterTest = EnemyFixture;

// The fighter starts in Idle, so the first call repeats the current value. Of the two changes to
// Running only the first counts, and previousState stays Idle; a repeat that was stored would have
// made it Running.
TEST_F(CharacterTest, AStateChangeToTheSameValueRaisesNothing) {
  int changes = 0;
  enemy->movement->OnStateChange.Subscribe([&] { ++changes; });
  enemy->movement->ChangeState(MS::Idle);
  EXPECT_EQ(changes, 0);
  enemy->movement->ChangeState(MS::Running);
  enemy->movement->ChangeState(MS::Running);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(enemy->movement->previousState, MS::Idle);
}

// The debuff ability stands in for any ability here. Movement and condition are blocked by
// separate lists, and one match in either is enough to refuse.
TEST_F(CharacterTest, BlockingListsAndTheMasterSwitch) {
  CharacterAbility& a = *enemy->characterDebuff();
  a._blockingMovementStates = {MS::Dash};
  a._blockingConditionStates = {Cond::Dead};
  EXPECT_TRUE(a.abilityAuthorized());
  enemy->movement->ChangeState(MS::Dash);
  EXPECT_FALSE(a.abilityAuthorized());
  enemy->movement->ChangeState(MS::Idle);
  EXPECT_TRUE(a.abilityAuthorized());
  enemy->condition->ChangeState(Cond::Dead);
  EXPECT_FALSE(a.abilityAuthorized());
  enemy->condition->ChangeState(Cond::Normal);
  // Both states are back to values that no list blocks, so the refusal below can come only from
  // this switch.
  a._abilityPermitted = false;
  EXPECT_FALSE(a.abilityAuthorized());
}

TEST_F(CharacterTest, OrientationFollowsTheMovementDirection) {
  struct Case {
    Engine::Vector2 direction;
    int32_t x, y;
  };
  // Starting from east/down each time.
  const Case cases[] = {
      {{0.05f, 1}, 1, 1},   // up only: x is below the threshold
      {{-0.2f, 0}, -1, 1},  // left; a zero y keeps the last non-zero one (up, from above)
      {{0.3f, -1}, 1, -1},
      {{0.2f, 0.2f}, 1, 1},
  };
  CharacterOrientation& o = *enemy->orientation();
  Engine::Transform& model = *enemy->model();
  // The rows depend on their order. The second has a y of 0 and expects 1, which comes from the
  // first row's upward direction and not from the Face(South) call before it. The first two rows
  // also bracket the threshold: an x of 0.05 does not turn the fighter, one of -0.2 does.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.direction.x << "," << c.direction.y);
    o.Face(Character::FacingDirection::East);
    o.Face(Character::FacingDirection::South);
    enemy->controller()->SetMovement({c.direction.x, c.direction.y, 0});
    driver.Step();
    EXPECT_EQ(o.directionX(), c.x);
    EXPECT_EQ(o.directionY(), c.y);
    // The model is mirrored by the sign of its x scale, so the scale must equal the direction: 1
    // for right, -1 for left.
    EXPECT_FLOAT_EQ(model.LocalScale().x, static_cast<float>(c.x));
  }
}

// Movement to the left over two frames must not turn the fighter in this mode. The explicit call
// turns it at once, since the scale is read without another step.
TEST_F(CharacterTest, OrientationInModeNoneOnlyTurnsWhenTold) {
  CharacterOrientation& o = *enemy->orientation();
  o.SetFacingMode(CharacterOrientation::FacingModes::None);
  enemy->controller()->SetMovement({-1, 0, 0});
  driver.Step(2);
  EXPECT_EQ(o.directionX(), 1);
  o.FaceDirectionX(-1);
  EXPECT_FLOAT_EQ(enemy->model()->LocalScale().x, -1);
  EXPECT_FALSE(o.facingRight());
}

// Each life repeats a pooled enemy's round: switched off, respawned facing west, revived, hit
// once, then killed. Handlers lost on respawn would leave hits unheard, and handlers added twice
// would raise the counts.
TEST_F(CharacterTest, KilledAndRespawnedThreeTimesStillHearsItsHits) {
  for (int life = 0; life < 3; ++life) {
    SCOPED_TRACE(life);
    enemy->GetGameObject().SetActive(false);  // back in the pool
    enemy->RespawnAt({static_cast<float>(life), 0, 0}, Character::FacingDirection::West);
    enemy->health()->Revive(30, 0);
    EXPECT_EQ(enemy->condition->currentState, Cond::Normal);
    EXPECT_EQ(enemy->orientation()->directionX(), -1);
    int heard = 0;
    auto token = enemy->health()->OnHit.Subscribe([&](Engine::GameObject*, bool) { ++heard; });
    enemy->health()->Damage(10, true, false, 0, "", 1, "", nullptr, {});
    // The flicker's list runs on through all lives, and each life adds two hits. After the first
    // hit of lives 0, 1 and 2 it therefore holds 1, 3 and 5 calls.
    EXPECT_EQ(enemy->GetComponent<RecordedFlicker>()->calls.size(), static_cast<size_t>(2 * life + 1));
    enemy->health()->Damage(100, true, false, 0, "", 1, "", nullptr, {});
    EXPECT_TRUE(enemy->isDestroy());
    EXPECT_EQ(heard, 2);
    // The handler refers to this round's local counter, so it must be gone before the round ends.
    enemy->health()->OnHit.Unsubscribe(token);
  }
  // One death for each life: the death handler also survives respawning without being doubled.
  EXPECT_EQ(DeathOf(enemy).count, 3);
}

// The character must not keep using a flicker it found earlier, since the component can go away or
// be replaced during the object's life.
TEST_F(CharacterTest, AHitFlickersTheFlickerTheObjectHasNowAfterOneIsRemovedOrAdded) {
  auto hit = [&] { enemy->health()->Damage(1, true, false, 0, "", 1, "", nullptr, {}); };
  auto* first = enemy->GetComponent<RecordedFlicker>();
  hit();
  EXPECT_EQ(first->calls.size(), 1u);
  Engine::Destroy(first);
  // The step lets the removal finish, so the next hit meets an object without a flicker.
  driver.Step();
  hit();  // none left: nothing flickers, nothing breaks
  auto* second = enemy->GetGameObject().AddComponent<RecordedFlicker>();
  hit();
  EXPECT_EQ(second->calls.size(), 1u);
}

// The type takes effect through Initialize, so the helper sets it first and then passes the
// fighter's own services back in. The same fighter goes from AI to Player and back; after the last
// change the input points right, but the fighter stays idle and its last direction still points
// left.
TEST_F(CharacterTest, MovementReadsInputFromTheInitializeThatGivesItSomeUntilOneTakesItAway) {
  InputManager& input = *InputManager::Instance();
  auto initializeAs = [&](Character::CharacterType type) {
    enemy->SetCharacterType(type);
    enemy->Initialize(enemy->statInfo(), enemy->targetManager(), enemy->cameraManager(), enemy->poolManager(),
                      enemy->battleEffectManager(), {});
  };
  input.movement = {-1, 0};
  driver.Step(2);
  EXPECT_EQ(enemy->movement->currentState, MS::Idle) << "no input for an enemy";
  initializeAs(Character::CharacterType::Player);
  driver.Step(2);
  EXPECT_EQ(enemy->movement->currentState, MS::Running);
  EXPECT_LT(enemy->lastDirection().x, 0);
  initializeAs(Character::CharacterType::AI);
  input.movement = {1, 0};
  driver.Step(2);
  EXPECT_EQ(enemy->movement->currentState, MS::Idle);
  EXPECT_LT(enemy->lastDirection().x, 0) << "the new input is not read";
  // Cleared so that this test's input does not stay behind in the input manager.
  input.movement = {};
}

// The fallbacks differ: position gives the transform's place, the random position gives the zero
// vector, not that place, and the radius gives 1. The fixture's enemy has a circle and reports
// 0.5, which shows that 1 is not just the usual answer.
TEST_F(CharacterTest, WithoutAColliderPositionsFallBackToTheTransform) {
  auto* go = Engine::GameObject::Create("Bare");
  go->GetTransform().SetPosition({2, 3, 0});
  auto* bare = go->AddComponent<TestFighter>();
  bare->Initialize(&SampleEnemy(), nullptr, nullptr, &pools, nullptr, nullptr);
  EXPECT_EQ(bare->position(), (Engine::Vector3{2, 3, 0}));
  EXPECT_EQ(bare->colliderRandomPosition(), (Engine::Vector3{}));
  EXPECT_FLOAT_EQ(bare->colliderRadius(), 1);
  EXPECT_FLOAT_EQ(enemy->colliderRadius(), 0.5f);
  bare->Destroy();  // no health, controller or brain: the death steps skip them
  EXPECT_TRUE(bare->isDestroy());
}

namespace {
// Attack (tagged Attack, two events on one frame) and Dead (tagged Dead), clips of 0.5 s.
const char* FIGHTER_ANIMATOR = R"({
  "clips": {"Idle": {"length": 0.5, "loop": true}, "Run": {"length": 0.5, "loop": true},
            "Attack": {"length": 0.5, "loop": false,
                       "events": [{"time": 0.2, "function": "OnEvent", "int": 4},
                                  {"time": 0.2, "function": "OnEvent", "int": 6}]},
            "Dead": {"length": 0.5, "loop": false}},
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle"}, {"name": "Run", "clip": "Run"}, {"name": "Dash", "clip": "Run"},
    {"name": "Attack", "clip": "Attack", "behaviours": [{"type": "Ostrelvane.AnimationBehaviour", "_type": 4}]},
    {"name": "Dead", "clip": "Dead", "behaviours": [{"type": "Ostrelvane.AnimationBehaviour", "_type": 8}]}]}]
})";

// A fighter whose controller has behaviours on Attack and Dead and none on its other states. It
// collects the animation events it hears in their order of arrival.
class AnimatedCharacterTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The controller's JSON names the behaviour type by a string, so the type is registered before
    // a controller is loaded.
    AnimationBehaviour::Register();
    auto loaded = Animation::AnimatorController::FromJsonText("Fighter", FIGHTER_ANIMATOR);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // fighter.
    ASSERT_NE(loaded.controller, nullptr) << loaded.error;
    fighter = MakeFighter("Animated", {0, 0}, SampleEnemy(), Character::CharacterType::AI, loaded.controller);
    fighter->GetGameObject().GetComponent<AnimationEventHandler>()->onEvent.Subscribe(
        [this](AnimationEventType t) { events.push_back(t); });
    // Lets the animator settle in its default state before a test changes anything.
    driver.Step();
  }
  [[nodiscard]] bool Current(const char* state) const {
    return fighter->animator()->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  TestFighter* fighter = nullptr;
  std::vector<AnimationEventType> events;
};
}  // namespace

// The state change and the animator meet during a frame, so each change is stepped before the
// playing state is read. Dash is set from Idle, which is why Idle must still be playing
// afterwards.
TEST_F(AnimatedCharacterTest, StatesPlayTheirClipsAndDashPlaysNothing) {
  using MS = CharacterStates::MovementStates;
  fighter->characterMovement()->SetEnabled(false);  // it would stop a Running without a direction
  fighter->movement->ChangeState(MS::Running);
  driver.Step();
  EXPECT_TRUE(Current("Run"));
  fighter->movement->ChangeState(MS::Idle);
  driver.Step();
  EXPECT_TRUE(Current("Idle"));
  fighter->movement->ChangeState(MS::Dash);
  driver.Step();
  EXPECT_TRUE(Current("Idle")) << "the Dash state exists but no code plays it";
}

TEST_F(AnimatedCharacterTest, AttackEndsInIdleAndTwoEventsOnOneFrameFireOnce) {
  fighter->movement->ChangeState(CharacterStates::MovementStates::Attack);
  // 18 frames carry the clip past its events at 0.2 s but not to its end at 0.5 s, so Attack is
  // still the current state and each event can have fired just once.
  StepSeconds(0.3f);
  EXPECT_EQ(events, (std::vector<AnimationEventType>{AnimationEventType::Attack, AnimationEventType::Shoot}));
  fighter->animator()->Play("Idle", 0, 0);  // leaving the state reports its exit
  driver.Step(2);
  EXPECT_EQ(fighter->movement->currentState, CharacterStates::MovementStates::Idle);
}

TEST_F(AnimatedCharacterTest, AnotherControllerRemakesTheBehavioursInPlaceWithTheirHandlersOnce) {
  Animation::Animator& animator = *fighter->animator();
  // Pairs each behaviour's address with its number of handlers. Equal lists before and after
  // therefore mean the same objects in the same order, with no handler lost or added.
  const auto handlers = [&] {
    std::vector<std::pair<AnimationBehaviour*, size_t>> out;
    animator.ForEachBehaviour<AnimationBehaviour>([&](AnimationBehaviour& b) {
      out.emplace_back(&b, b.onStateEntered.Count() + b.onStateExited.Count());
    });
    return out;
  };
  const auto before = handlers();
  ASSERT_EQ(before.size(), 2u);
  // As a pooled enemy of another row: a new controller of the same shape, then back active.
  auto other = Animation::AnimatorController::FromJsonText("Fighter2", FIGHTER_ANIMATOR);
  ASSERT_NE(other.controller, nullptr) << other.error;
  animator.SetController(other.controller);
  fighter->GetGameObject().SetActive(false);
  // Coming back active makes the fighter bind to its behaviours again; handlers left over from the
  // earlier bind would show as a higher count.
  fighter->GetGameObject().SetActive(true);
  EXPECT_EQ(handlers(), before) << "the same behaviours, each heard by this bind's handlers only";
  fighter->health()->Damage(1e6f, true, false, 0, "", 1, "", nullptr, {});
  driver.Step();
  EXPECT_TRUE(Current("Dead"));
  // 36 frames outlast the Dead clip's 30, so the state ends and its exit switches the object off.
  StepSeconds(0.6f);
  EXPECT_FALSE(fighter->GetGameObject().ActiveSelf()) << "the remade Dead behaviour reports its exit";
}

TEST_F(AnimatedCharacterTest, ControllersOfOtherShapesPassTheBehavioursOnWithoutMakingNew) {
  Animation::Animator& animator = *fighter->animator();
  // A map keyed by address, because behaviours that pass through a controller of another shape
  // need not come back in the same order.
  const auto handlers = [&] {
    std::map<AnimationBehaviour*, size_t> out;
    animator.ForEachBehaviour<AnimationBehaviour>(
        [&](AnimationBehaviour& b) { out.emplace(&b, b.onStateEntered.Count() + b.onStateExited.Count()); });
    return out;
  };
  const auto before = handlers();
  ASSERT_EQ(before.size(), 2u);
  // Two states, the behaviour where the first controller had none and its Dead state gone.
  auto shorter = Animation::AnimatorController::FromJsonText("Short", R"({
    "clips": {"Idle": {"length": 0.5, "loop": true}},
    "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"},
      {"name": "Attack", "clip": "Idle", "behaviours": [{"type": "Ostrelvane.AnimationBehaviour", "_type": 4}]}]}]})");
  ASSERT_NE(shorter.controller, nullptr) << shorter.error;
  auto again = Animation::AnimatorController::FromJsonText("Fighter2", FIGHTER_ANIMATOR);
  ASSERT_NE(again.controller, nullptr) << again.error;
  // The short controller has a place for one behaviour and the next one for two. Both first
  // addresses must return, so the one without a place in between has to be kept and not replaced
  // by a new object.
  for (const auto& controller : {shorter.controller, again.controller}) {
    animator.SetController(controller);
    fighter->GetGameObject().SetActive(false);
    fighter->GetGameObject().SetActive(true);
  }
  EXPECT_EQ(handlers(), before) << "the first behaviours back, each heard by this bind's handlers only";
  fighter->health()->Damage(1e6f, true, false, 0, "", 1, "", nullptr, {});
  driver.Step();
  StepSeconds(0.6f);
  EXPECT_FALSE(fighter->GetGameObject().ActiveSelf()) << "the Dead behaviour reports its exit";
}

// The second fighter starts on a controller without behaviours, so the two it holds at the end
// must have come from the first.
TEST_F(AnimatedCharacterTest, AnotherObjectTakesTheBehavioursOneLetGoWithoutMakingNew) {
  const auto heard = [](Animation::Animator& animator) {
    std::map<AnimationBehaviour*, size_t> out;
    animator.ForEachBehaviour<AnimationBehaviour>(
        [&](AnimationBehaviour& b) { out.emplace(&b, b.onStateEntered.Count() + b.onStateExited.Count()); });
    return out;
  };
  auto bare = Animation::AnimatorController::FromJsonText("Bare", R"({
    "clips": {"Idle": {"length": 0.5, "loop": true}},
    "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]})");
  ASSERT_NE(bare.controller, nullptr) << bare.error;
  auto shaped = Animation::AnimatorController::FromJsonText("Fighter2", FIGHTER_ANIMATOR);
  ASSERT_NE(shaped.controller, nullptr) << shaped.error;
  TestFighter* second =
      MakeFighter("Second", {3, 0}, SampleEnemy(), Character::CharacterType::AI, bare.controller);
  driver.Step();
  const auto first = heard(*fighter->animator());
  ASSERT_EQ(first.size(), 2u);
  // As pooled enemies coming back as other rows: the first one's controller has no behaviours,
  // the second's has the first one's former shape.
  fighter->animator()->SetController(bare.controller);
  // The first fighter changes controller before this one, and the loop below also takes it first,
  // so its behaviours are free when the second needs them.
  second->animator()->SetController(shaped.controller);
  for (TestFighter* f : {fighter, second}) {
    f->GetGameObject().SetActive(false);
    f->GetGameObject().SetActive(true);
  }
  EXPECT_TRUE(heard(*fighter->animator()).empty());
  // Equal counts also show that the first fighter's handlers were taken off; had they stayed, each
  // count would include both holders.
  EXPECT_EQ(heard(*second->animator()), first)
      << "the very behaviours, each heard by its new holder's handlers only";
  // Kills the new holder to show that the Dead behaviour now acts on it and not on the fighter it
  // came from.
  second->health()->Damage(1e6f, true, false, 0, "", 1, "", nullptr, {});
  driver.Step();
  StepSeconds(0.6f);
  EXPECT_FALSE(second->GetGameObject().ActiveSelf()) << "the taken Dead behaviour reports its exit";
}

TEST_F(AnimatedCharacterTest, AKillPlaysDeadAndTheStatesEndDeactivates) {
  fighter->health()->Damage(1e6f, true, false, 0, "", 1, "", nullptr, {});
  driver.Step();
  EXPECT_TRUE(Current("Dead"));
  // Death alone does not switch the object off; it stays active while the Dead clip plays.
  EXPECT_TRUE(fighter->GetGameObject().ActiveSelf());
  StepSeconds(0.6f);
  EXPECT_FALSE(fighter->GetGameObject().ActiveSelf()) << "the Dead clip played once: the state's exit";
  // Respawning brings the object back active and Revive gives it health, so the animator starts
  // again from Idle and a second kill is possible.
  fighter->RespawnAt({1, 0, 0}, Character::FacingDirection::East);
  fighter->health()->Revive(10, 0);
  driver.Step();
  EXPECT_TRUE(Current("Idle"));
  // The animator came back with new behaviours: the second death is heard as the first.
  fighter->health()->Damage(1e6f, true, false, 0, "", 1, "", nullptr, {});
  driver.Step();
  EXPECT_TRUE(Current("Dead"));
  StepSeconds(0.6f);
  EXPECT_FALSE(fighter->GetGameObject().ActiveSelf()) << "deactivated again";
}
