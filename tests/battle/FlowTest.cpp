/*
 * Checks the small visual pieces of a battle: flickers, moves, fades, shakes, sprite clips,
 * ledges, breakable obstacles and animation events. The tests build game objects by hand, fill the
 * components' fields directly and then step a Driver, with 60 frames counted as one second,
 * reading colours, positions and active states between steps. Where a component starts working on
 * activation, its object is created inactive and switched on after the fields are set. Curves are
 * often flat or linear, so that an expected value at a given time can be worked out by hand.
 */
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "battle/flow/Effects.h"
#include "battle/flow/Flicker.h"
#include "battle/flow/FloatingText.h"
#include "battle/flow/JumpPlatformer.h"
#include "battle/flow/Props.h"
#include "battle/flow/SpriteAnimation.h"
#include "battle/flow/VibrationEffect.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/services/LocalDeviceServices.h"
#include "tests/common/TempDir.h"

using namespace Ostrelvane;
using Engine::Color;
using Engine::GameObject;

namespace {

class FlowTest : public ::testing::Test {
 protected:
  // Rounded instead of cut, so a product that falls just short of a whole number in float does not
  // lose a frame; 0.25 s is 15 frames.
  void Seconds(float s) { driver.Step(static_cast<int32_t>(std::lround(s * 60))); }
  Engine::Driver driver;
};

const Color RED{1, 0, 0, 1};

// A controller on go flashing sprite from black toward white along curve.
FlickerController* AddFlicker(GameObject& go, Render::SpriteRenderer& sprite,
                              Animation::AnimationCurve curve) {
  auto* flicker = go.AddComponent<SpriteFlicker>();
  flicker->_spriteRenderer = &sprite;
  flicker->_startColor = Color::Black();
  flicker->_endColor = Color::White();
  auto* controller = go.AddComponent<FlickerController>();
  controller->_flickers.emplace_back(flicker);
  controller->_flickerAnimCurve = std::move(curve);
  return controller;
}

}  // namespace

TEST_F(FlowTest, FlickerRunsOnFlickerTimeAndEndsAtItsStartColour) {
  GameObject* go = GameObject::Create("Prop");
  auto* sprite = go->AddComponent<Render::SpriteRenderer>("Prop");
  FlickerController* controller = AddFlicker(*go, *sprite, Animation::AnimationCurve::Linear(0, 0, 1, 1));
  auto* flicker = go->GetComponent<SpriteFlicker>();

  // A prop's hit: duration 1 at speed 10 lasts about a tenth of a second.
  controller->ShowFlicker(1, 10);
  driver.Step(1);
  EXPECT_GT(sprite->Color().r, 0) << "flashing toward white";
  EXPECT_TRUE(controller->IsFlickering());
  Seconds(0.1f);
  EXPECT_FALSE(controller->IsFlickering());
  // The curve ends at 1, which is white, so black at the end comes from the flicker putting its
  // start colour back and not from the curve.
  EXPECT_EQ(sprite->Color(), Color::Black());

  controller->StartFlicker(0, 1);
  Seconds(5);
  EXPECT_TRUE(controller->IsFlickering()) << "no duration: until stopped";
  controller->StopFlicker();
  controller->Reset();
  EXPECT_EQ(sprite->Color(), Color::Black());

  controller->SetEndColor(RED);
  EXPECT_EQ(flicker->endColor(), RED);
  // SetEndColor covers the configured colour without losing it, so the reset brings white back.
  controller->ResetEndColor();
  EXPECT_EQ(flicker->endColor(), Color::White());
}

// A running effect keeps its place on its curves; a curve changed between two runs must be the
// one the next run follows.
TEST_F(FlowTest, EffectsFollowACurveChangedBetweenRuns) {
  GameObject* go = GameObject::Create("Prop");
  auto* sprite = go->AddComponent<Render::SpriteRenderer>("Prop");
  // Flat at 0: the colour stays at its start however far the run has gone.
  FlickerController* controller = AddFlicker(*go, *sprite, Animation::AnimationCurve::Linear(0, 0, 1, 0));
  GameObject* target = GameObject::Create("Target", &go->GetTransform());
  auto* move = go->AddComponent<ObjectMoveEffect>();
  move->_targetObject = target;
  move->_offsetPos = {1, 1, 0};
  move->_moveXCurve = Animation::AnimationCurve::Linear(0, 0, 1, 0);
  move->_moveYCurve = Animation::AnimationCurve::Linear(0, 0, 1, 0);

  controller->StartFlicker(0, 1);
  move->StartEffect();
  Seconds(0.2f);
  EXPECT_EQ(sprite->Color(), Color::Black());
  EXPECT_EQ(target->GetTransform().LocalPosition(), (Engine::Vector3{0, 0, 0}));
  // The new curves are flat at 1, 1 and 0.5, so a single step must already show white and an
  // offset of (1, 0.5). An effect still reading the old curve would stay black and at the origin.
  controller->_flickerAnimCurve = Animation::AnimationCurve::Linear(0, 1, 1, 1);
  move->_moveXCurve = Animation::AnimationCurve::Linear(0, 1, 1, 1);
  move->_moveYCurve = Animation::AnimationCurve::Linear(0, 0.5f, 1, 0.5f);
  // The flicker is started again over its running self, while the move is stopped first, so both
  // ways into a second run are tried.
  controller->StartFlicker(0, 1);
  move->StopEffect();
  move->StartEffect();
  driver.Step(1);
  EXPECT_EQ(sprite->Color(), Color::White());
  EXPECT_EQ(target->GetTransform().LocalPosition(), (Engine::Vector3{1, 0.5f, 0}));
}

// A running flicker reads each flicker's colours at every step, and a flicker (or renderer)
// destroyed meanwhile is skipped while the others go on.
TEST_F(FlowTest, FlickerFollowsColourChangesAndOutlivesItsFlickers) {
  // With one flicker the controller is left with none once it is destroyed and must keep running;
  // with two, the second shows that the rest go on.
  for (const int32_t count : {1, 2}) {
    SCOPED_TRACE(count);
    GameObject* go = GameObject::Create("Prop");
    auto* sprite = go->AddComponent<Render::SpriteRenderer>("Prop");
    FlickerController* controller = AddFlicker(*go, *sprite, Animation::AnimationCurve::Linear(0, 1, 1, 1));
    auto* first = go->GetComponent<SpriteFlicker>();
    Render::SpriteRenderer* other = nullptr;
    if (count == 2) {
      GameObject* child = GameObject::Create("Shadow", &go->GetTransform());
      other = child->AddComponent<Render::SpriteRenderer>("Shadow");
      auto* second = child->AddComponent<SpriteFlicker>();
      second->_spriteRenderer = other;
      // No start colour is set, and none is needed, since the curve stays at 1 and shows the end
      // colour.
      second->_endColor = Color::White();
      controller->_flickers.emplace_back(second);
    }
    controller->StartFlicker(0, 1);
    driver.Step(1);
    EXPECT_EQ(sprite->Color(), Color::White());
    controller->SetEndColor(RED);
    driver.Step(1);
    EXPECT_EQ(sprite->Color(), RED) << "a colour set mid-run shows at the next step";
    if (other != nullptr) {
      EXPECT_EQ(other->Color(), RED);
    }

    Engine::Destroy(first);
    driver.Step(2);
    EXPECT_TRUE(controller->IsFlickering());
    if (other != nullptr) {
      // Painted black by hand first: the renderer was red already, so red alone would not prove
      // that the flicker still writes to it.
      other->SetColor(Color::Black());
      driver.Step(1);
      EXPECT_EQ(other->Color(), RED) << "the remaining flicker still runs";
      Engine::Destroy(other);
      driver.Step(2);
      EXPECT_TRUE(controller->IsFlickering()) << "a flicker without its renderer is left alone";
    }
    controller->StopFlicker();
    Engine::Destroy(go);
    driver.Step(1);
  }
}

// A move sets world positions along its path: a parent that moves meanwhile leaves the path
// where it was, and a fade whose renderer goes away still ends and runs its end action.
TEST_F(FlowTest, MoveKeepsItsWorldPathUnderAMovedParentAndAFadeEndsWithoutItsRenderer) {
  GameObject* root = GameObject::Create("FloatingText");
  root->GetTransform().SetPosition({3, 4, 0});
  GameObject* container = GameObject::Create("Container", &root->GetTransform());
  auto* text = container->AddComponent<Render::TextRenderer>();
  auto* move = root->AddComponent<ObjectMoveEffect>();
  move->_targetObject = container;
  // The path runs from the world position (3, 4) at the start to (5, 5), the offset being (2, 1).
  move->_offsetPos = {2, 1, 0};
  move->_moveXCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  move->_moveYCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  move->_duration = 1;
  auto* fade = root->AddComponent<FadeEffect>();
  fade->_renderer = text;
  fade->_duration = 0.5f;
  bool ended = false;

  move->StartEffect();
  fade->StartEffect([&] { ended = true; });
  Seconds(0.25f);
  // The parent is both moved and turned mid-run; a path kept in local space would swing round with
  // it.
  root->GetTransform().SetPosition({-5, 7, 0});
  root->GetTransform().SetLocalRotationZ(90);
  driver.Step(1);
  const Engine::Vector3 p = container->GetTransform().Position();
  // The progress is worked back from x, so y can be checked against the same point of the path
  // with no exact frame time: x = 3.6 gives f = 0.3 and y = 4.3.
  const float f = (p.x - 3) / 2;
  EXPECT_GT(f, 0.25f);
  EXPECT_NEAR(p.y, 4 + f, 1e-4f) << "still on the path from (3, 4) to (5, 5)";
  // About 0.27 s into a fade of 0.5 s, so the renderer is gone before the fade is done and the end
  // action has to run without it.
  Engine::Destroy(text);
  Seconds(0.5f);
  EXPECT_TRUE(ended);
  Seconds(0.5f);
  EXPECT_NEAR(container->GetTransform().Position().x, 5, 1e-4f);
  EXPECT_NEAR(container->GetTransform().Position().y, 5, 1e-4f);
}

TEST_F(FlowTest, ShakeStartedWhilePausedWaitsForTheGameAndRestoresThePosition) {
  GameObject* go = GameObject::Create("Crate");
  go->GetTransform().SetLocalPosition({2, 3, 0});
  auto* shake = go->AddComponent<ShakeObject>();
  driver.Step(1);
  driver.SetTimeScale(0);
  shake->StartShake(0.5f, 0.3f);
  // 30 frames are half a second, as long as the whole shake. One that ran on unscaled time would
  // be over by now, and the check for movement after the pause would fail.
  driver.Step(30);
  EXPECT_EQ(go->GetTransform().LocalPosition(), (Engine::Vector3{2, 3, 0}));
  driver.SetTimeScale(1);
  driver.Step(2);
  const Engine::Vector3 moved = go->GetTransform().LocalPosition();
  EXPECT_NE(moved, (Engine::Vector3{2, 3, 0}));
  // 0.3 is the strength, the furthest the crate may stray; the small margin covers float rounding.
  EXPECT_LE(Engine::Vector3::Distance(moved, {2, 3, 0}), 0.3f + 1e-4f);
  Seconds(0.6f);
  EXPECT_EQ(go->GetTransform().LocalPosition(), (Engine::Vector3{2, 3, 0}));
}

TEST_F(FlowTest, FloatingTextHoldsThenFadesAlongItsCurveAndSwitchesItselfOff) {
  GameObject* root = GameObject::Create("FloatingText");
  GameObject* container = GameObject::Create("Container", &root->GetTransform());
  auto* text = container->AddComponent<Render::TextRenderer>();
  text->SetColor({1, 1, 1, 0.8f});
  auto* move = root->AddComponent<ObjectMoveEffect>();
  move->_targetObject = container;
  move->_offsetPos = {0, 1, 0};
  move->_moveXCurve = Animation::AnimationCurve::Constant(0, 1, 0);
  move->_moveYCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  move->_duration = 1;
  auto* fade = root->AddComponent<FadeEffect>();
  fade->_renderer = text;
  fade->_fadeDelay = 0.5f;
  fade->_duration = 1;
  auto* floating = root->AddComponent<FloatingText>();
  floating->_movingContainer = container;
  floating->_text = text;
  floating->_moveEffect = move;
  floating->_fadeEffect = fade;
  // Switched off so that SetText has to switch it on and start both effects.
  root->SetActive(false);

  floating->SetText("12");
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(text->Text(), "12");
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(text->Color().a, 0.8f) << "the first-seen opacity during the delay";
  EXPECT_NEAR(container->GetTransform().LocalPosition().y, 0.4f, 0.03f);
  Seconds(0.6f);
  // One second in, the fade has run 0.5 s of its 1 s after the delay. It starts from 1 and not
  // from the text's 0.8, which would give 0.4 here.
  EXPECT_NEAR(text->Color().a, 0.5f, 0.03f) << "from full opacity over the duration";
  Seconds(0.55f);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_FLOAT_EQ(text->Color().a, 0);

  // The finished run left the opacity at 0, so the 0.8 has to be remembered from before the first
  // fade.
  floating->SetText("miss");
  EXPECT_FLOAT_EQ(text->Color().a, 0.8f) << "a new run starts from the kept opacity";
  EXPECT_NEAR(container->GetTransform().LocalPosition().y, 0, 0.03f);
}

TEST_F(FlowTest, SpriteClipCatchesUpOneFramePerFrameAndFiresAFrameOnce) {
  auto clip = std::make_shared<SpriteAnimationClip>();
  clip->clipName = "Walk";
  for (int i = 0; i < 10; ++i) clip->frames.push_back("Walk/" + std::to_string(i));
  // Frame 1 carries two events and the first one wins: the list expected below holds the Step of
  // frame 1 and that of frame 3, and no Again.
  clip->events = {{1, "Step"}, {1, "Again"}, {3, "Step"}};
  // Copied into a clip of its own, so that cutting it to three frames leaves Walk with ten.
  auto once = std::make_shared<SpriteAnimationClip>(*clip);
  once->clipName = "Once";
  once->frames.resize(3);

  GameObject* go = GameObject::CreateInactive("Walker");
  auto* sprite = go->AddComponent<Render::SpriteRenderer>();
  auto* animator = go->AddComponent<SpriteAnimatorAdvanced>();
  animator->_clips = {clip, once};
  animator->_startClipName = "Walk";
  go->SetActive(true);
  std::vector<std::string> events;
  animator->OnAnimationEvent.Subscribe([&](const std::string& e) { events.push_back(e); });
  driver.Step(1);
  ASSERT_EQ(animator->frameIndex(), 0);
  EXPECT_EQ(sprite->Sprite(), "Walk/0");

  driver.SetTimeScale(21);  // one engine frame of 0.35 s
  driver.Step(1);
  driver.SetTimeScale(1);
  EXPECT_EQ(animator->frameIndex(), 1) << "at most one frame per engine frame";
  driver.Step(1);
  EXPECT_EQ(animator->frameIndex(), 2);
  driver.Step(1);
  EXPECT_EQ(animator->frameIndex(), 3) << "the carried time is caught up";
  EXPECT_EQ(events, (std::vector<std::string>{"Step", "Step"})) << "one event per frame index";
  driver.Step(3);
  // Three steps from frame 3 could reach 6 at one frame a step; 5 at most means the 0.35 s have
  // been used up and the normal pace is back.
  EXPECT_LE(animator->frameIndex(), 5);

  animator->SetSpeed(0);
  // Zero is raised to a floor of 0.01, so a speed of 0 does not freeze the clip.
  EXPECT_FLOAT_EQ(animator->speedMultiplier(), 0.01f);
  animator->SetSpeed(1);
  animator->Play("Once");
  Seconds(0.5f);
  EXPECT_EQ(animator->frameIndex(), 2);
  EXPECT_FALSE(animator->isPlaying());
  events.clear();
  // Resuming a finished clip does nothing: it keeps its last frame, stays stopped and repeats no
  // event.
  animator->Resume();
  Seconds(0.2f);
  EXPECT_EQ(animator->frameIndex(), 2);
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_TRUE(events.empty());
}

TEST_F(FlowTest, SpriteStateMachineIgnoresTheCurrentStateAndFlipsByVelocity) {
  auto idle = std::make_shared<SpriteAnimationClip>();
  idle->clipName = "Idle";
  idle->frames = {"Idle/0", "Idle/1"};
  auto run = std::make_shared<SpriteAnimationClip>(*idle);
  run->clipName = "Run";
  run->frames = {"Run/0", "Run/1"};
  GameObject* go = GameObject::CreateInactive("Walker");
  auto* body = go->AddComponent<Physics::Rigidbody2D>();
  auto* sprite = go->AddComponent<Render::SpriteRenderer>();
  auto* animator = go->AddComponent<SpriteAnimatorAdvanced>();
  animator->_clips = {idle, run};
  auto* machine = go->AddComponent<SpriteAnimatorStateMachine>();
  machine->_states = {{"Idle", "Idle", {}, {}}, {"Run", "Run", {}, {}}};
  go->SetActive(true);
  driver.Step(1);
  int enters = 0, exits = 0;
  machine->FindState("Run")->onEnter = [&] { ++enters; };
  machine->FindState("Run")->onExit = [&] { ++exits; };
  machine->ChangeState("Run");
  Seconds(0.1f);
  ASSERT_EQ(animator->frameIndex(), 1);
  // Asking for the current state or an unknown one changes nothing. A restart would put the frame
  // back to 0, and a second entry would make enters 2.
  machine->ChangeState("Run");
  machine->ChangeState("Nowhere");
  EXPECT_EQ(animator->frameIndex(), 1) << "not restarted";
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(machine->GetCurrentStateName(), "Run");
  machine->ChangeState("Idle");
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(sprite->Sprite(), "Idle/0");

  body->SetVelocity({-2, 0});
  driver.Step(1);
  EXPECT_TRUE(sprite->FlipX());
  body->SetVelocity({0, 0});
  driver.Step(1);
  EXPECT_TRUE(sprite->FlipX()) << "standing keeps the mirroring";
}

TEST_F(FlowTest, SimpleSpriteAnimationShowsEachSpriteForItsFrameTime) {
  GameObject* go = GameObject::CreateInactive("Crate");
  auto* sprite = go->AddComponent<Render::SpriteRenderer>();
  auto* anim = go->AddComponent<SimpleSpriteAnimation>();
  anim->_spriteRenderer = sprite;
  anim->_sprites = {"Break/0", "Break/1", "Break/2"};
  // 10 sprites a second, so each one gets 0.1 s: the first shows at 0.05 s, the second at 0.15 s
  // and the last from 0.2 s on.
  anim->_frame = 10;
  anim->_playOnAwake = true;
  anim->_initSprite = "Crate";
  go->SetActive(true);
  // Playing on awake shows the first sprite within SetActive, before a frame has run, and not the
  // _initSprite.
  EXPECT_EQ(sprite->Sprite(), "Break/0");
  Seconds(0.05f);
  EXPECT_EQ(sprite->Sprite(), "Break/0");
  Seconds(0.1f);
  EXPECT_EQ(sprite->Sprite(), "Break/1");
  Seconds(0.5f);
  EXPECT_EQ(sprite->Sprite(), "Break/2") << "the last sprite stays";
}

TEST_F(FlowTest, JumpPlatformSidesAndDirections) {
  using JD = JumpPlatformer::JumpDirection;
  GameObject* go = GameObject::Create("Ledge");
  go->GetTransform().SetPosition({0, 0, 0});
  go->AddComponent<Physics::Rigidbody2D>()->SetBodyType(Physics::RigidbodyType2D::Static);
  auto* capsule = go->AddComponent<Physics::CapsuleCollider2D>();
  // The ledge spans x from -2 to 2 and y from -0.5 to 0.5. With the margin of 0.2 a jumper must be
  // within 1.8 or 0.3 of the centre, so x = 1.9 and y = 0.4 in the rows below are refused.
  capsule->SetSize({4, 1});
  capsule->SetDirection(Physics::CapsuleDirection2D::Horizontal);
  GameObject* start = GameObject::Create("Start", &go->GetTransform());
  GameObject* end = GameObject::Create("End", &go->GetTransform());
  auto* ledge = go->AddComponent<JumpPlatformer>();
  ledge->_collider = capsule;
  ledge->_startPosition = start;
  ledge->_endPosition = end;
  ledge->_jumpRange = 5;
  driver.Step(1);

  struct Case {
    JD direction;
    bool fallOff;
    Engine::Vector3 at;
    bool player, jumps;
  };
  const Case cases[] = {
      {JD::Up, false, {0, -1}, true, false},      // a player below an Up ledge
      {JD::Up, false, {0, -1}, false, true},      // anyone else may
      {JD::Up, false, {1.9f, -1}, false, false},  // less than 0.2 inside the span
      {JD::Up, false, {0, 1}, false, false},
      {JD::Up, true, {0, 1}, true, true},  // falling off the top: anyone
      {JD::Down, false, {0, 1}, false, true},
      {JD::Horizontal, false, {0, 1}, true, true},
      {JD::Left, false, {3, 0}, false, true},
      {JD::Left, false, {3, 0.4f}, false, false},  // less than 0.2 inside the height
      {JD::Vertical, false, {0, 0.2f}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << static_cast<int>(c.direction) << " at " << c.at.x
                                    << "," << c.at.y);
    ledge->_jumpDirection = c.direction;
    ledge->_fallOff = c.fallOff;
    EXPECT_EQ(ledge->CheckJumpAble(c.at, c.player), c.jumps);
  }

  ledge->_jumpDirection = JD::Horizontal;
  EXPECT_EQ(Engine::Vector2(ledge->GetMoveDirection({0, -1, 0})), (Engine::Vector2{0, 1})) << "up from below";
  // The direction query also places the two markers, half the range of 5 to either side, with the
  // start on the side the jumper comes from.
  EXPECT_EQ(start->GetTransform().LocalPosition(), (Engine::Vector3{0, -2.5f, 0}));
  EXPECT_EQ(end->GetTransform().LocalPosition(), (Engine::Vector3{0, 2.5f, 0}));
  EXPECT_EQ(Engine::Vector2(ledge->GetMoveDirection({0, 1, 0})), (Engine::Vector2{0, -1}))
      << "down from above";
}

TEST_F(FlowTest, VibrationGoesThroughTheDeviceServices) {
  TestCommon::TempDir dir;
  Services::LocalDeviceServices device({dir.Path(), false, "en"});
  VibrationEffect::Vibrate(100);
  EXPECT_EQ(device.VibrationCount(), 0) << "no device set: nothing";
  VibrationEffect::SetDevice(&device);
  VibrationEffect::Vibrate(100);
  VibrationEffect::Vibrate();
  VibrationEffect::Vibrate({0, 50, 20, 50}, -1);
  VibrationEffect::Vibrate(0);
  // Three of the four calls after SetDevice count: the one with a time, the one without and the
  // pattern. A time of 0 is dropped.
  EXPECT_EQ(device.VibrationCount(), 3);
}

TEST_F(FlowTest, ObstacleBurstsForItsLayersHopsAwayAndFadesOut) {
  GameObject* crate = GameObject::Create("Crate");
  crate->GetTransform().SetPosition({0, 0, 0});
  crate->AddComponent<Physics::Rigidbody2D>()->SetBodyType(Physics::RigidbodyType2D::Static);
  auto* box = crate->AddComponent<Physics::CapsuleCollider2D>();
  box->SetSize({1, 1});
  box->SetIsTrigger(true);
  auto* sprite = crate->AddComponent<Render::SpriteRenderer>("Crate");
  auto* anim = crate->AddComponent<SimpleSpriteAnimation>();
  anim->_spriteRenderer = sprite;
  anim->_sprites = {"Crate/Broken"};
  auto* fly = crate->AddComponent<FlyAwayObject>();
  // A flat height keeps the hop level, so x alone shows the flight.
  fly->_heightCurve = Animation::AnimationCurve::Linear(0, 0, 1, 0);
  auto* fade = crate->AddComponent<FadeSpriteEffect>();
  fade->_renderer = sprite;
  fade->_duration = 0.5f;
  auto* obstacle = crate->AddComponent<ObstacleObject>();
  // Layer 8 is the one let in; the stranger below runs on layer 3.
  obstacle->_layerMask = 1u << 8;
  obstacle->_collider = box;
  obstacle->_spriteRenderer = sprite;
  obstacle->_spriteAnimation = anim;
  obstacle->_flyAwayEffect = fly;
  obstacle->_fadeEffect = fade;
  obstacle->_fadeDelay = 0.3f;

  auto runner = [](const char* name, int32_t layer, Engine::Vector2 from) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(from);
    auto* body = go->AddComponent<Physics::Rigidbody2D>();
    // Kinematic, so it holds its 2 units a second without gravity or a push from the crate.
    body->SetBodyType(Physics::RigidbodyType2D::Kinematic);
    go->AddComponent<Physics::CapsuleCollider2D>()->SetSize({0.4f, 0.4f});
    body->SetVelocity({2, 0});
    return go;
  };
  // At 2 units a second it goes from -2 to 1 in 1.5 s, right through the crate, which spans -0.5
  // to 0.5.
  runner("Stranger", 3, {-2, 0});
  Seconds(1.5f);
  EXPECT_TRUE(box->Enabled()) << "another layer passes by";
  EXPECT_EQ(sprite->Sprite(), "Crate");

  runner("Player", 8, {-2, 0});
  // The runner's edge is 0.2 ahead of its centre and the crate's is at -0.5, so they meet at x =
  // -0.7, after 1.3 / 2 = 0.65 s. The checks below are made 0.3 s after that.
  Seconds(0.95f);  // in touch after 0.65 s
  EXPECT_FALSE(box->Enabled());
  EXPECT_EQ(sprite->Sprite(), "Crate/Broken");
  EXPECT_TRUE(sprite->FlipX()) << "hit from the left, it flies right";
  EXPECT_GT(crate->GetTransform().LocalPosition().x, 0.4f);
  EXPECT_NEAR(sprite->Color().a, 0.5f, 0.1f) << "fading since the frame after the touch";
  ASSERT_TRUE(driver.StepUntil([&] { return !crate->ActiveSelf(); }, 30)) << "fades out, then switches off";
  EXPECT_LT(sprite->Color().a, 0.05f);
}

TEST_F(FlowTest, FlyAwayAndScaleRunTheirCurvesOverTheirDuration) {
  GameObject* go = GameObject::Create("Coin");
  go->GetTransform().SetLocalPosition({1, 1, 0});
  auto* fly = go->AddComponent<FlyAwayObject>();
  std::string error;
  fly->_heightCurve = Animation::AnimationCurve::FromJson(
                          nlohmann::json::parse(R"({"keys": [[0, 0], [0.5, 1], [1, 0]]})"), error)
                          .value_or(Animation::AnimationCurve{});
  fly->StartFlyAway({1, 0});
  Seconds(0.5f);
  // The hop covers 2 units in x over 1 s, evenly, and the curve adds 1 to y at half time: from (1,
  // 1) over (2, 2) to (3, 1).
  EXPECT_NEAR(go->GetTransform().LocalPosition().x, 2, 0.05f);
  EXPECT_NEAR(go->GetTransform().LocalPosition().y, 2, 0.05f) << "at the top of the hop";
  Seconds(0.6f);
  EXPECT_NEAR(go->GetTransform().LocalPosition().x, 3, 1e-3f);
  EXPECT_NEAR(go->GetTransform().LocalPosition().y, 1, 1e-3f);
  EXPECT_GE(fly->elapse(), 1);

  GameObject* target = GameObject::Create("Target");
  target->GetTransform().SetLocalScale({2, 2, 1});
  GameObject* holder = GameObject::CreateInactive("Scaler");
  auto* scale = holder->AddComponent<ObjectScaleEffect>();
  scale->_targetObject = target;
  scale->_animationCurveX = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  scale->_animationCurveY = Animation::AnimationCurve::Constant(0, 1, 0);
  scale->_targetScale = {4, 8};
  scale->_duration = 0.5f;
  holder->SetActive(true);
  scale->StartEffect();
  Seconds(0.25f);
  // Half of the 0.5 s has passed, so x is halfway from its own 2 to the target 4. On y the curve
  // stays at 0, so the target 8 is not approached.
  EXPECT_NEAR(target->GetTransform().LocalScale().x, 3, 0.1f);
  Seconds(0.3f);
  EXPECT_NEAR(target->GetTransform().LocalScale().x, 4, 1e-3f);
  EXPECT_NEAR(target->GetTransform().LocalScale().y, 2, 1e-3f) << "a flat curve keeps the start";
}

TEST_F(FlowTest, FloatingSpriteDriftsAndFadesEachTimeItIsLent) {
  GameObject* go = GameObject::CreateInactive("Heal");
  auto* sprite = go->AddComponent<Render::SpriteRenderer>("Heal");
  GameObject* inner = GameObject::Create("Inner", &go->GetTransform());
  auto* move = go->AddComponent<ObjectMoveEffect>();
  move->_targetObject = inner;
  move->_offsetPos = {0, 1, 0};
  move->_moveXCurve = Animation::AnimationCurve::Constant(0, 1, 0);
  move->_moveYCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  auto* fade = go->AddComponent<FadeSpriteEffect>();
  fade->_renderer = sprite;
  fade->_duration = 0.5f;
  auto* effect = go->AddComponent<FloatingTextEffect>();
  // Shorter than the 0.25 s stepped below, so a running lifetime would have switched the object
  // off before the first check.
  effect->_lifeTime = 0.1f;
  effect->_awakeStartLifeTime = true;
  effect->_moveEffect = move;
  effect->_fadeEffect = fade;
  // The second lend has to start from full opacity again, although the first left the sprite faded
  // out: 0.25 s of a 0.5 s fade gives 0.5 both times.
  for (int lend = 0; lend < 2; ++lend) {
    go->SetActive(true);
    Seconds(0.25f);
    EXPECT_TRUE(go->ActiveSelf()) << "its lifetime does not run";
    EXPECT_NEAR(sprite->Color().a, 0.5f, 0.05f);
    EXPECT_GT(inner->GetTransform().LocalPosition().y, 0.1f);
    ASSERT_TRUE(driver.StepUntil([&] { return !go->ActiveSelf(); }, 30)) << "lend " << lend;
  }
}

TEST_F(FlowTest, DispatcherGivesClipsWithoutEventsAStartAndAnEndOnce) {
  auto loaded = Animation::AnimatorController::FromJsonText("Turret", R"({
    "clips": {"Appear": {"length": 0.5, "loop": false}, "Fire": {"length": 0.5, "loop": true,
              "events": [{"time": 0.1, "function": "OnEvent", "int": 5}]}},
    "layers": [{"name": "Base Layer", "defaultState": "Appear", "states": [
      {"name": "Appear", "clip": "Appear"}, {"name": "Fire", "clip": "Fire"}]}]})");
  ASSERT_NE(loaded.controller, nullptr) << loaded.error;
  GameObject* go = GameObject::CreateInactive("Turret");
  go->AddComponent<Animation::Animator>()->SetController(loaded.controller);
  auto* dispatcher = go->AddComponent<AnimationEventDispatcher>();
  dispatcher->_initializeOnAwake = true;
  go->SetActive(true);
  // Initialize has already run on activation through _initializeOnAwake. This second call must not
  // add the pair of start and end events again, or Appear would hold four.
  dispatcher->Initialize();
  const auto& clips = loaded.controller->Clips();
  EXPECT_EQ(clips.at("Appear")->Events().size(), 2u) << "added once";
  EXPECT_EQ(clips.at("Fire")->Events().size(), 1u) << "a clip with events is left alone";
  std::vector<std::string> started, ended;
  dispatcher->onAnimationStart.Subscribe([&](const std::string& n) { started.push_back(n); });
  dispatcher->onAnimationEnd.Subscribe([&](const std::string& n) { ended.push_back(n); });
  // 0.7 s runs past the end of Appear, which lasts 0.5 s and does not loop, so a name reported
  // twice would show up in the lists.
  Seconds(0.7f);
  EXPECT_EQ(started, std::vector<std::string>{"Appear"});
  EXPECT_EQ(ended, std::vector<std::string>{"Appear"});
}
