/*
 * Plays the UI animations frame by frame and checks the position, scale, rotation, colour or
 * sprite they leave behind. The curve-driven members play alone on real time, or on game time when
 * a controller drives them. The self-running animation starts when its object is enabled, and can
 * lead others listed in its _syncUIAnim. Each test runs at time scale 1 and at 0, so what still
 * moves at 0 shows which clock a step uses. Animations that start on enabling are built on
 * inactive objects, and their fields must be filled before the object is activated.
 */
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/UIAnimation.h"
#include "ui/framework/UIAnimations.h"

using UiFrameworkTest::SceneTest;
using Linear = Animation::AnimationCurve;
namespace UI = Ostrelvane::UI;

namespace {

class AnimationTest : public SceneTest, public ::testing::WithParamInterface<float> {
 protected:
  // Creates the object inactive so that its rect is in place before it is first enabled. Pass
  // false when components still have to be added and filled, and activate it afterwards; otherwise
  // an animation that starts on enabling would start without its settings.
  Engine::GameObject* Make(const std::string& name, bool active = true) {
    Engine::GameObject* go = Engine::GameObject::CreateInactive(name, &manager->GetCanvas(0)->GetTransform());
    go->AddComponent<Gui::RectTransform>()->SetSizeDelta({100, 100});
    if (active) go->SetActive(true);
    return go;
  }
  static Gui::RectTransform& Rect(Engine::GameObject* go) { return *go->GetComponent<Gui::RectTransform>(); }
  template <typename T>
  T* Member(Engine::GameObject* go) {
    // No template fills the member's fields here, so its rect is assigned by hand. The object must
    // already have one, as those from Make do.
    auto* m = go->AddComponent<T>();
    m->_rectTransform = go->GetComponent<Gui::RectTransform>();
    return m;
  }
};

// ---- the curve-driven family ----

TEST_P(AnimationTest, AMemberReachesItsEndAfterItsDurationOnRealTime) {
  driver->SetTimeScale(GetParam());
  auto* move = Member<UI::UIMoveAnimation>(Make("Move"));
  move->_duration = 2;
  // A straight line from 0 to 1, so the share of the way covered equals the share of the time
  // passed. The other tests of this family use the same curve.
  move->_curveMoveX = move->_curveMoveY = Linear::Linear(0, 0, 1, 1);
  move->_targetPosition = {100, 40};
  move->IndividualAnim(true);
  move->IndividualAnim(true);  // one routine, started again
  // Halfway through the 2 s, x is at 50 of 100. One frame at 60 a second moves it by about 0.83,
  // which the tolerance of 1.5 allows for. This holds at time scale 0 too.
  driver->StepSeconds(1);
  EXPECT_NEAR(move->_newPosition.x, 50, 1.5f) << "halfway after half the duration";
  driver->StepSeconds(1);
  EXPECT_NEAR(move->_newPosition.x, 100, 0.01f);
  EXPECT_NEAR(Rect(&move->GetGameObject()).AnchoredPosition().y, 40, 0.01f);
  move->IndividualAnim(false);
  EXPECT_FALSE(move->IsPlaying());
  // The reset comes after the stop, since a routine still running would write its own position
  // again. The five frames give any leftover routine the chance to show itself.
  move->Reset();
  driver->Step(5);
  EXPECT_EQ(Rect(&move->GetGameObject()).AnchoredPosition(), (Engine::Vector2{0, 0}))
      << "stopped: the reset holds";
}

TEST_P(AnimationTest, AForcedPlayLastsItsOwnDurationEitherWay) {
  driver->SetTimeScale(GetParam());
  auto* rotate = Member<UI::UIRotateAnimation>(Make("Rotate"));
  rotate->_duration = 0.5f;
  // A forced play skips this delay: after 0.25 s the rotation is already at 45 of 90 degrees,
  // where waiting for the delay would leave it at 0.
  rotate->_startDelay = 0.25f;
  rotate->_rotateCurve = Linear::Linear(0, 0, 1, 1);
  rotate->_endRotate = 90;
  rotate->ForceStartAnimation(false);
  driver->StepSeconds(0.25f);
  EXPECT_NEAR(rotate->_rotate, 45, 3);
  // 0.52 s in total, just past the duration, so the end value is exact and the play is over.
  driver->StepSeconds(0.27f);
  EXPECT_FLOAT_EQ(rotate->_rotate, 90);
  EXPECT_FALSE(rotate->IsForcePlaying()) << "over after 0.5 s, its duration";
  // True plays the same way backwards, from 90 to 0, again in 0.5 s.
  rotate->ForceStartAnimation(true);
  driver->StepSeconds(0.52f);
  EXPECT_FLOAT_EQ(rotate->_rotate, 0);
  EXPECT_FALSE(rotate->IsForcePlaying());
}

TEST_P(AnimationTest, AControllerDrivesItsMembersOnGameTime) {
  driver->SetTimeScale(GetParam());
  Engine::GameObject* go = Make("Controlled", false);
  auto* scale = Member<UI::UIScaleAnimation>(go);
  // No duration is set on the two members; the halfway values expected after 0.5 s rest on a
  // default of one second.
  scale->_curveMoveX = scale->_curveMoveY = Linear::Linear(0, 0, 1, 1);
  scale->_startScale = {1, 1};
  scale->_targetScale = {2, 3};
  auto* color = go->AddComponent<UI::UIColorAnimation>();
  color->_curveColor = Linear::Linear(0, 0, 1, 1);
  color->_startColor = {0, 0, 0, 1};
  color->_targetColor = {1, 1, 1, 1};
  auto* controller = go->AddComponent<UI::UIAnimationController>();
  // The controller advances the members in this list; neither of them is started by the test
  // itself. With _onAwake set, activating the object below is what sets it off.
  controller->_animations = {scale, color};
  controller->_onAwake = true;
  go->SetActive(true);
  driver->StepSeconds(0.5f);
  Engine::Vector3 s = go->GetTransform().LocalScale();
  // At scale 0 the scale stays at its start. At scale 1 half the way gives x = 1.5 between 1 and
  // 2, and y = 2 between 1 and 3.
  if (GetParam() == 0) {
    EXPECT_FLOAT_EQ(s.x, 1) << "a paused game holds a controller";
  } else {
    EXPECT_NEAR(s.x, 1.5f, 0.05f);
    EXPECT_NEAR(s.y, 2.0f, 0.05f);
    EXPECT_NEAR(color->_newColor.r, 0.5f, 0.05f);
  }
  EXPECT_FLOAT_EQ(s.z, 1) << "scale writes keep z at 1";
  // The scale is checked with no frame in between, so it must be restored while the object is
  // being disabled.
  go->SetActive(false);
  EXPECT_EQ(go->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}))
      << "disabled: back to its initial scale";
}

// ---- the self-running animation ----

TEST_P(AnimationTest, OnceKeepsItsLastValueAndDisablingRestoresOnlyTheFollowers) {
  driver->SetTimeScale(GetParam());
  Engine::GameObject* leaderGo = Make("Leader", false);
  Engine::GameObject* followerGo = Make("Follower", false);
  auto* follower = followerGo->AddComponent<Ostrelvane::UIAnimation>();
  follower->_animObject = followerGo->GetComponent<Gui::RectTransform>();
  follower->_animationType = Ostrelvane::UIAnimation::AnimationType::Scale;
  follower->_changeSize = false;
  // The follower must not run by itself, or its own timing would mix with the leader's.
  follower->_onAwakeStart = false;
  follower->_loopType = Ostrelvane::UIAnimation::LoopType::Once;
  follower->_animDuration = 50;  // a follower never uses its own
  // Both z values are 0, yet the scale's z is expected to stay at 1: the animation writes x and y
  // and leaves the depth alone.
  follower->_start = {1, 1, 0};
  follower->_end = {3, 3, 0};
  auto* leader = leaderGo->AddComponent<Ostrelvane::UIAnimation>();
  leader->_animObject = leaderGo->GetComponent<Gui::RectTransform>();
  leader->_animationType = Ostrelvane::UIAnimation::AnimationType::Move;
  leader->_loopType = Ostrelvane::UIAnimation::LoopType::Once;
  leader->_animDuration = 0.5f;
  leader->_end = {200, 0, 0};
  leader->_syncUIAnim = {follower};
  // The follower is enabled first, so it is already active when the leader starts to drive it.
  followerGo->SetActive(true);
  leaderGo->SetActive(true);
  // Half of the leader's 0.5 s: its x is at 100 of 200 and the follower's scale at 2, halfway from
  // 1 to 3. On its own 50 s the follower would still be near 1.01. This first run goes on real
  // time, so it holds at scale 0 as well.
  driver->StepSeconds(0.25f);
  EXPECT_NEAR(Rect(leaderGo).AnchoredPosition().x, 100, 10);
  EXPECT_NEAR(followerGo->GetTransform().LocalScale().x, 2, 0.15f)
      << "the follower shows its leader's position";
  EXPECT_FLOAT_EQ(followerGo->GetTransform().LocalScale().z, 1);
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(leader->IsPlaying());
  EXPECT_FLOAT_EQ(Rect(leaderGo).AnchoredPosition().x, 200);
  // The animation has already ended, and disabling the leader still resets its follower. The
  // follower returns to the scale it had before, with z at 1, while the leader's position is left
  // at its end.
  leaderGo->SetActive(false);
  EXPECT_FLOAT_EQ(Rect(leaderGo).AnchoredPosition().x, 200) << "its own value stays";
  EXPECT_EQ(followerGo->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}))
      << "the follower is restored";
}

TEST_P(AnimationTest, RepeatPausesBetweenCyclesOnGameTime) {
  driver->SetTimeScale(GetParam());
  Engine::GameObject* go = Make("Pulse", false);
  auto* anim = go->AddComponent<Ostrelvane::UIAnimation>();
  anim->_animObject = go->GetComponent<Gui::RectTransform>();
  anim->_animationType = Ostrelvane::UIAnimation::AnimationType::Move;
  anim->_loopType = Ostrelvane::UIAnimation::LoopType::Repeat;
  anim->_animDuration = 0.5f;
  anim->_cycleDelay = 0.5f;
  anim->_end = {100, 0, 0};
  go->SetActive(true);
  driver->StepSeconds(0.55f);  // the first cycle runs on real time
  EXPECT_FLOAT_EQ(anim->elapse, 0) << "a cycle ended: back to the start, pausing";
  // 1.25 s in all: 0.5 s of the cycle, 0.5 s of the pause and about 0.25 s of the next cycle. At
  // scale 0 the pause never ends and the elapsed time stays at zero.
  driver->StepSeconds(0.7f);
  if (GetParam() == 0)
    EXPECT_FLOAT_EQ(anim->elapse, 0) << "the pause between cycles waits for game time";
  else
    EXPECT_GT(anim->elapse, 0.2f) << "the next cycle runs";
}

TEST_P(AnimationTest, SpritePingPongShowsTheEndFramesOnce) {
  driver->SetTimeScale(GetParam());
  Engine::GameObject* go = Make("Frames", false);
  // The animation is given just the rect; it reaches the image through the object they share. The
  // test reads the shown sprite from this image.
  auto* image = go->AddComponent<UI::AtlasImage>();
  auto* anim = go->AddComponent<Ostrelvane::UIAnimation>();
  anim->_animObject = go->GetComponent<Gui::RectTransform>();
  anim->_animationType = Ostrelvane::UIAnimation::AnimationType::SpriteAnimation;
  anim->_loopType = Ostrelvane::UIAnimation::LoopType::PingPong;
  anim->_atlas = Engine::Assets::Load<Gui::SpriteAtlas>("Item");
  ASSERT_NE(anim->_atlas, nullptr);
  anim->animSpriteList = {"icon_gold", "icon_gem", "icon_dna"};
  anim->_animDuration = 0.1f;
  anim->_cycleDelay = 0.2f;
  go->SetActive(true);
  std::vector<std::string> shown;
  // Ninety frames are 1.5 s. A name is recorded when it differs from the last one, so a sprite
  // held over several frames or through a pause appears once in the list.
  for (int32_t frame = 0; frame < 90; ++frame) {
    std::string name = image->GetSprite() ? image->GetSprite()->name : "";
    if (!name.empty() && (shown.empty() || shown.back() != name)) shown.push_back(name);
    driver->Step();
  }
  // The first pass runs on real time and shows all three sprites even when paused, but the way
  // back waits for a pause that needs game time.
  if (GetParam() == 0) {
    EXPECT_EQ(shown, (std::vector<std::string>{"icon_gold", "icon_gem", "icon_dna"}))
        << "held in the cycle pause";
  } else {
    // How many sprites fit into the 1.5 s depends on timing, so just the first six are compared:
    // there, back and one step there again. Neither "icon_dna" nor "icon_gold" may repeat at its
    // turn.
    ASSERT_GE(shown.size(), 6u);
    shown.resize(6);
    EXPECT_EQ(shown, (std::vector<std::string>{"icon_gold", "icon_gem", "icon_dna", "icon_gem", "icon_gold",
                                               "icon_gem"}));
  }
}

TEST_P(AnimationTest, ColourPingPongAndRotationFollowTheirDuration) {
  driver->SetTimeScale(GetParam());
  Engine::GameObject* go = Make("Tinted", false);
  auto* image = go->AddComponent<UI::AtlasImage>();
  auto* color = go->AddComponent<Ostrelvane::UIAnimation>();
  color->_animObject = go->GetComponent<Gui::RectTransform>();
  color->_animationType = Ostrelvane::UIAnimation::AnimationType::ColorAnimation;
  color->_loopType = Ostrelvane::UIAnimation::LoopType::PingPong;
  color->_animDuration = 0.5f;
  // The pause that comes between the way there and the way back; the checks below are placed
  // inside it and after it.
  color->_cycleDelay = 0.25f;
  color->_startColor = {0, 0, 0, 1};
  color->_endColor = {1, 1, 1, 1};
  Engine::GameObject* wheel = Make("Wheel", false);
  auto* rotate = wheel->AddComponent<Ostrelvane::UIAnimation>();
  rotate->_animObject = wheel->GetComponent<Gui::RectTransform>();
  rotate->_animationType = Ostrelvane::UIAnimation::AnimationType::Rotate;
  rotate->_loopType = Ostrelvane::UIAnimation::LoopType::Once;
  rotate->_animDuration = 0.5f;
  rotate->_end = {0, 0, 180};
  go->SetActive(true);
  wheel->SetActive(true);
  // 0.27 of 0.5 s is a little over half, and the tolerances cover the extra frames: the colour is
  // near 0.5 and the wheel near 90 of 180 degrees.
  driver->StepSeconds(0.27f);
  EXPECT_NEAR(image->GetColor().r, 0.5f, 0.08f) << "half the duration, half the way";
  EXPECT_NEAR(wheel->GetTransform().LocalRotationZ(), 90, 12);
  driver->StepSeconds(0.3f);
  // The colour is written before each advance: the pause holds the last frame's, a frame short of the end.
  EXPECT_NEAR(image->GetColor().r, 1, 0.05f) << "at the end, pausing before it turns";
  // Kept because the held colour is not exactly 1; the paused run compares with this value and
  // must find it unchanged.
  const float held = image->GetColor().r;
  EXPECT_FLOAT_EQ(wheel->GetTransform().LocalRotationZ(), 180);
  EXPECT_FALSE(rotate->IsPlaying());
  // 1.17 s in all. The pause ended at about 0.75 s, so the way back has run for some 0.4 of its
  // 0.5 s and the red is well below 0.6.
  driver->StepSeconds(0.6f);
  if (GetParam() == 0)
    EXPECT_FLOAT_EQ(image->GetColor().r, held) << "the turn waits for game time";
  else
    EXPECT_LT(image->GetColor().r, 0.6f) << "on its way back";
}

// 1 is normal play and 0 a paused game. Any further TEST_P of this fixture runs at both, so it
// must expect a result for each or branch on GetParam().
INSTANTIATE_TEST_SUITE_P(TimeScales, AnimationTest, ::testing::Values(1.0f, 0.0f));

}  // namespace
