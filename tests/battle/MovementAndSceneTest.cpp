/*
 * Checks small movement and sprite components on bare objects made in the test world: a thrown
 * arc, a straight mover, the gauge over an owner, and the orbit and sprite switchers. Each is set
 * up through its fields or Initialize, frames are stepped where time has to pass, and the outcome
 * is read from transforms, active flags or sprite names.
 */
#include <algorithm>
#include <cmath>

#include "battle/characters/GuageBarController.h"
#include "battle/flow/SceneSprites.h"
#include "battle/skills/SkillMovement.h"
#include "platform/engine/Routine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/WeaponFixture.h"
#include "ui/battle/Registration.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

class MovementAndSceneTest : public WeaponFixture {
 protected:
  // A thrown object flying from start to end; returns the highest y it reached.
  float Throw(Parabola& p, Engine::Vector3 start, Engine::Vector3 end, bool& landed) {
    // The callback writes through this reference when the flight ends, so the caller's bool has to
    // outlive the routine. It is cleared here because the same bool serves several throws.
    landed = false;
    Engine::RoutineHandle flight =
        Engine::StartRoutine(p.UpdateCoroutine(start, end, [&landed] { landed = true; }));
    float top = p.GetTransform().Position().y;
    // The bound of 180 frames keeps a flight that never ends from hanging the test; a one-second
    // flight takes about 61.
    for (int f = 0; f < 180 && flight.IsRunning(); ++f) {
      driver.Step(1);
      top = std::max(top, p.GetTransform().Position().y);
    }
    return top;
  }
  static Animation::AnimationCurve Peak(float value) {
    return Animation::AnimationCurve({{0, 0}, {0.5f, value}, {1, 0}});
  }
};

}  // namespace

TEST_F(MovementAndSceneTest, ParabolaFlightsAndSpins) {
  auto* go = Engine::GameObject::Create("Thrown");
  go->GetTransform().SetPosition({1, 1, 0});
  auto* p = go->AddComponent<Parabola>();
  bool landed = false;
  p->Initialize(2, 1, false, 0, 0, Peak(1));
  Engine::StartRoutine(p->UpdateCoroutine({0, 0, 0}, {4, 0, 0}, [&landed] { landed = true; }));
  // No frame has been stepped since the start, so StartRoutine itself must have run the coroutine
  // to its end.
  EXPECT_TRUE(landed) << "no duration: called back at once";
  EXPECT_EQ(go->GetTransform().Position(), (Engine::Vector3{1, 1, 0})) << "without moving";

  p->SetDuration(1);
  EXPECT_NEAR(Throw(*p, {0, 0, 0}, {4, 0, 0}, landed), 2, 0.02f) << "the peak raises it by its height";
  EXPECT_TRUE(landed);
  // With the curve held to 1 the top stays at 2; unclamped, 3 times the height of 2 would give 6.
  p->SetAnimationCurve(Peak(3));
  EXPECT_FLOAT_EQ(Throw(*p, {0, 0, 0}, {4, 0, 0}, landed), 2) << "curve values above 1 are clamped";

  // The spin grows with the arc time: about 31 degrees over one second (61 frames) at a factor of 1.
  p->SetRotate(true, 1);
  // Starting from 0 lets the final angle be read as the spin of this throw alone.
  go->GetTransform().SetLocalRotationZ(0);
  (void)Throw(*p, {0, 0, 0}, {0, 4, 0}, landed);
  // The remainder folds the angle into -180 to 180, so 329 would read as -31 and the sign shows
  // the direction of the spin.
  EXPECT_NEAR(std::remainder(go->GetTransform().LocalRotationZ(), 360.0f), 31, 1.5f)
      << "a vertical throw spins counter-clockwise";
  go->GetTransform().SetLocalRotationZ(0);
  (void)Throw(*p, {0, 0, 0}, {4, 0, 0}, landed);
  EXPECT_NEAR(std::remainder(go->GetTransform().LocalRotationZ(), 360.0f), -31, 1.5f)
      << "a throw to the right clockwise";
}

TEST_F(MovementAndSceneTest, StraightMovesByItsRawDirectionAndStopsOnlyAtALimit) {
  auto* mover = Engine::GameObject::Create("Mover");
  mover->AddComponent<Physics::Rigidbody2D>();
  auto* from = Engine::GameObject::Create("From");
  auto* to = Engine::GameObject::Create("To");
  to->GetTransform().SetPosition({2, 0, 0});
  Straight straight;
  straight.Initialize(mover, from, to, 1, {});
  EXPECT_EQ(straight.direction(), (Engine::Vector3{2, 0, 0})) << "not normalised";
  straight.SetDirection({1, 0, 0}, Engine::Quaternion::AngleZ(0), false);
  straight.SetDirection({1, 0, 0}, Engine::Quaternion::AngleZ(0), false);
  // The x scale goes from 1 to -1 and back to 1 over the two calls, so it takes the third call to
  // show the flip.
  EXPECT_EQ(mover->GetTransform().LocalScale().x, 1) << "flipped on every call from the other side";
  straight.SetDirection({1, 0, 0}, Engine::Quaternion::AngleZ(0), false);
  EXPECT_EQ(mover->GetTransform().LocalScale().x, -1);
  for (int i = 0; i < 30; ++i) {
    straight.Movement(0.1f);
    driver.Step(2);
  }
  EXPECT_TRUE(mover->ActiveSelf()) << "a limit of 0 never ends it";
  // The test relies on the loop above having taken the mover past 1, so that one more Movement is
  // enough to switch it off.
  straight._limitDistance = 1;
  straight.Movement(0.1f);
  EXPECT_FALSE(mover->ActiveSelf());
}

TEST_F(MovementAndSceneTest, WorldGuageIsMadeOnceOverItsOwner) {
  UI::RegisterBattleUIComponents();  // the gauge itself is the battle UI's
  auto* owner = Engine::GameObject::Create("Owner");
  owner->GetTransform().SetPosition({3, 2, 0});
  auto* controller = owner->AddComponent<GuageBarController>();
  controller->_guageBarTemplate = "WorldGuage";
  controller->Initialize(100, true);
  Engine::GameObject* bar = controller->guageObject();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(controller->guageBar(), nullptr) << "the template's gauge answers the controller";
  EXPECT_EQ(bar->GetTransform().Parent(), &owner->GetTransform());
  // The owner stands at (3, 2), so the gauge sits 1 unit above it in world space.
  EXPECT_EQ(bar->GetTransform().Position(), (Engine::Vector3{3, 3, 0}));
  controller->Initialize(80, true);
  EXPECT_EQ(controller->guageObject(), bar) << "a second call reuses the gauge";
  controller->Show(false);
  EXPECT_FALSE(bar->ActiveSelf());
}

TEST_F(MovementAndSceneTest, SmallSpriteComponents) {
  auto* centre = Engine::GameObject::Create("Centre");
  centre->GetTransform().SetPosition({1, 1, 0});
  auto* group = centre->AddComponent<CircularOrbitGroup>();
  group->_center = centre;
  group->_radius = 2;
  for (int i = 0; i < 4; ++i) group->_orbitingObjects.emplace_back(Engine::GameObject::Create("Orbiter"));
  driver.Step(1);
  // The four orbiters sit 90 degrees apart, starting to the right and going counter-clockwise: 2
  // units from (1, 1) gives (3, 1), then (1, 3). At that radius the tolerance of 0.1 allows about
  // 3 degrees of turn.
  const float expected[][2] = {{3, 1}, {1, 3}, {-1, 1}, {1, -1}};
  for (size_t i = 0; i < 4; ++i) {
    const Engine::Vector3 p = group->_orbitingObjects[i]->GetTransform().Position();
    EXPECT_NEAR(p.x, expected[i][0], 0.1f) << i;
    EXPECT_NEAR(p.y, expected[i][1], 0.1f) << i;
  }

  auto* mine = Engine::GameObject::Create("Mine");
  auto* picture = mine->AddComponent<Render::SpriteRenderer>();
  picture->SetSprite("start");
  auto* state = mine->AddComponent<SpriteStateController>();
  state->_renderer = picture;
  state->_sprite = {"a", "b", "c"};
  state->Initialize(3);
  state->UpdateState(3);
  EXPECT_EQ(picture->Sprite(), "start") << "at the maximum nothing changes";
  // Half of the maximum picks the middle one of the three sprites.
  state->UpdateState(1.5f);
  EXPECT_EQ(picture->Sprite(), "b");

  auto* second = Engine::GameObject::Create("Second")->AddComponent<Render::SpriteRenderer>();
  second->SetSprite("kept");
  auto* changer = mine->AddComponent<SpriteChanger>();
  changer->_items = {{picture, {"x", "y", "z"}}, {second, {"p"}}};
  // Index 2 is the third sprite for picture, while the list for second holds index 0 alone.
  changer->Change(2);
  EXPECT_EQ(picture->Sprite(), "z");
  EXPECT_EQ(second->Sprite(), "kept") << "an index beyond an item's list leaves it";
}
