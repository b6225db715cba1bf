/*
 * Tests the moving objects that skills put on the field, and two weapon models, each one alone and
 * without a fight around it. A test creates an object or instantiates its template, wires up by
 * hand the fields a template would fill, starts it with a callback or a parent, and steps frames
 * to points before and after the expected end. Flying objects must report their landing point
 * exactly and go inactive; models are judged by their transforms, sorting order and visible parts.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/Components.h"
#include "battle/skills/PlayerWeapon.h"
#include "battle/skills/SkillMovement.h"
#include "battle/skills/SkillObjects.h"
#include "platform/engine/Random.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

class SkillObjectTest : public BattleFixture {
 protected:
  void SetUp() override {
    // The base set-up runs first; the registration then makes the component types known, so that
    // templates can be instantiated with them.
    BattleFixture::SetUp();
    App::RegisterAllComponents();
  }
};

TEST_F(SkillObjectTest, TheMeteorFallsFromTenAboveOntoItsPointAndReportsIt) {
  Engine::GameObject* meteor = Engine::Templates::Instantiate("Skill_Meteor");
  ASSERT_NE(meteor, nullptr);
  auto* missile = meteor->GetComponent<Missile>();
  ASSERT_NE(missile, nullptr);
  std::vector<Engine::Vector3> landed;
  // Falls onto (3, 4) from 10 above in 0.5 s, so it starts at y = 14 before any frame has passed.
  missile->Launch({3, 4, 0}, 10, 0.5f, [&](Engine::Vector3 at) { landed.push_back(at); });
  EXPECT_NEAR((meteor->GetTransform().Position() - Engine::Vector3{3, 14, 0}).Magnitude(), 0, 1e-5f);
  // Half of the time gives 0.5² = 0.25 of the way, so y is 4 + 7.5 = 11.5. The fall is then about
  // 20 units per second, or 0.33 per frame, which the tolerance of 0.4 covers.
  StepSeconds(0.25f);
  // Easing in: a quarter of the way down at half the time.
  EXPECT_NEAR(meteor->GetTransform().Position().y, 4 + 10 * 0.75f, 0.4f);
  EXPECT_TRUE(landed.empty());
  // Now 0.55 s in all, just past the end. The list, rather than a flag, shows that the landing is
  // reported once.
  StepSeconds(0.3f);
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_NEAR((landed[0] - Engine::Vector3{3, 4, 0}).Magnitude(), 0, 1e-5f);
  EXPECT_FALSE(meteor->ActiveSelf());
}

TEST_F(SkillObjectTest, AClusterMissileReachesExactlyItsTargetWhateverItsCurve) {
  auto* go = Engine::GameObject::Create("Cluster");
  auto* missile = go->AddComponent<ClusterMissile>();
  // Different seeds give different curves, and each must end exactly on the target. The same
  // object is launched again after its last flight left it inactive, so `StartLaunch` has to work
  // from that state.
  for (const uint32_t seed : {1u, 2u, 3u}) {
    Engine::Random::Seed(seed);
    std::optional<Engine::Vector3> hit;
    missile->StartLaunch({0, 0}, {4, -2}, 1, [&](Engine::Vector3 at) { hit = at; });
    StepSeconds(1.1f);
    ASSERT_TRUE(hit.has_value()) << seed;
    EXPECT_EQ(*hit, (Engine::Vector3{4, -2, 0}));
    EXPECT_FALSE(go->ActiveSelf());
  }
  // A t of 2 is treated as 1, where the curve has reached its last argument.
  EXPECT_FLOAT_EQ(ClusterMissile::CubicBezierCurve(2, 0, 5, 1), 1) << "t clamped";
}

TEST_F(SkillObjectTest, AnOrbitOfRadiusTwoStaysWithinTwoAcrossAndOneUp) {
  auto* parent = Engine::GameObject::Create("Owner");
  parent->GetTransform().SetPosition({1, 1, 0});
  auto* go = Engine::GameObject::Create("Orbit");
  auto* orbit = go->AddComponent<RotateDropAwake>();
  orbit->Initialize(1, 0.5f, 90, nullptr);
  // The starting point is the parent's (1, 1) plus the radius of 2 on x.
  orbit->Activate(&parent->GetTransform(), {3, 1, 0}, 0, 2, 200);
  float maxX = 0, maxY = 0;
  for (int frame = 0; frame < 180; ++frame) {
    driver.Step();
    // Measured from the parent, as the orbit is centred on it and not on the origin.
    const Engine::Vector3 d = go->GetTransform().Position() - parent->GetTransform().Position();
    maxX = std::max(maxX, std::abs(d.x));
    maxY = std::max(maxY, std::abs(d.y));
  }
  // The path is an ellipse, half as high as it is wide. The upper bounds show that it stays
  // inside; the lower ones show that both extremes are reached within the 180 frames.
  EXPECT_LE(maxX, 2 + 1e-4f);
  EXPECT_LE(maxY, 1 + 1e-4f);
  EXPECT_GT(maxX, 1.99f) << "it goes all the way round";
  EXPECT_GT(maxY, 0.99f);
}

TEST_F(SkillObjectTest, AGrenadeFliesItsParabolaAndReportsWhereItLands) {
  auto* go = Engine::GameObject::Create("Grenade");
  go->AddComponent<Render::SpriteRenderer>();
  // Added before the grenade, so that it can find its sprite and its flight component on the same
  // object.
  go->AddComponent<Parabola>();
  auto* grenade = go->AddComponent<Grenade>();
  Animation::AnimationCurve arc;
  // The flight takes 0.6 s; the checks at 0.3 s and 0.8 s fall on either side of it.
  grenade->Initialize("skill_meteor", 2, 1, 0, 0.6f, arc);
  std::vector<Engine::Vector3> hits;
  grenade->Throw({0, 0, 0}, {3, 1, 0}, [&](Engine::Vector3 at) { hits.push_back(at); });
  StepSeconds(0.3f);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(go->ActiveSelf());
  StepSeconds(0.5f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], (Engine::Vector3{3, 1, 0}));
  EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(SkillObjectTest, ASawIsDrawnInFrontOfItsOwnerOnlyWhileLowerOnTheScreen) {
  auto* owner = Engine::GameObject::Create("Owner");
  auto* go = Engine::GameObject::Create("Saw");
  auto* saw = go->AddComponent<ChainSaw>();
  auto* sprite = go->AddComponent<Render::SpriteRenderer>();
  // No template is used here, so the sprite and the transform to be scaled are set by hand.
  saw->_sortingHandler = sprite;
  saw->_sawTransform = {go};
  saw->Initialize(&owner->GetTransform());
  saw->SetSize(1.5f);
  EXPECT_EQ(go->GetTransform().LocalScale(), (Engine::Vector3{1.5f, 1.5f, 1}));
  // The owner stands at y = 0. An equal height still counts as in front, so the saw goes behind
  // only from above.
  for (const auto& [y, front] : {std::pair{-0.5f, true}, std::pair{0.0f, true}, std::pair{0.5f, false}}) {
    go->GetTransform().SetPosition({0, y, 0});
    // The order is worked out during the frame, so a move shows after the next step.
    driver.Step();
    EXPECT_EQ(saw->cover(), front) << y;
    EXPECT_EQ(sprite->SortingOrder(), front ? 5 : -5) << y;
  }
}

// The chaos blade's model: segments laid out, sprung out and back on a strike, the attacking model
// shown meanwhile, and its angle held until the strike ends.
TEST_F(SkillObjectTest, TheChaosBladeModelSpringsItsSegmentsAndHoldsItsAngleWhileItStrikes) {
  auto* go = Engine::GameObject::Create("Blade");
  auto* normal = Engine::GameObject::Create("Normal", &go->GetTransform());
  auto* attacking = Engine::GameObject::Create("Attack", &go->GetTransform());
  auto* effect = go->AddComponent<SegmentSpringObject>();
  effect->_segmentSprite = "weapon_chaosblade";
  effect->_segmentHeadSprite = "weapon_chaosblade_awake";
  auto* blade = go->AddComponent<ChaosBladeWeapon>();
  blade->_normalMode = normal;
  blade->_attakMode = attacking;
  blade->_effect = effect;
  blade->_weaponRotationSpeed = 0;  // turns at once
  blade->Initialize(nullptr);
  // Five segments 0.2 apart, the first at 0: the last one, at index 4, is the head and lies at 4 *
  // 0.2 = 0.8.
  const auto& segments = effect->segments();
  ASSERT_EQ(segments.size(), 5u);
  EXPECT_EQ(segments.back()->Name(), "Segment_head");
  EXPECT_EQ(segments[1]->Name(), "Segment_1");
  EXPECT_NEAR(segments[4]->GetTransform().LocalPosition().x, 4 * 0.2f, 1e-5f);

  blade->SetCurrentAim({0, 1, 0}, true);
  EXPECT_NEAR(go->GetTransform().RotationZ(), 90, 1e-3f);
  blade->Attack();
  EXPECT_TRUE(attacking->ActiveSelf());
  EXPECT_FALSE(normal->ActiveSelf());
  // The new aim must be ignored during the strike, even though a rotation speed of 0 would
  // otherwise turn the blade at once.
  blade->SetCurrentAim({1, 0, 0}, true);
  EXPECT_NEAR(go->GetTransform().RotationZ(), 90, 1e-3f) << "held while it strikes";
  StepSeconds(0.15f);
  EXPECT_NEAR(segments[4]->GetTransform().LocalPosition().x, 1.3f * 5, 0.05f) << "sprung out";
  // At 0.45 s the segments are back at their resting places, yet the strike lasts until
  // `StopAttack`, which brings back the normal model and lets the blade take a new aim.
  StepSeconds(0.3f);
  EXPECT_NEAR(segments[4]->GetTransform().LocalPosition().x, 4 * 0.2f, 1e-4f) << "and back";
  blade->StopAttack();
  EXPECT_FALSE(attacking->ActiveSelf());
  EXPECT_TRUE(normal->ActiveSelf());
  blade->SetCurrentAim({1, 0, 0}, true);
  EXPECT_NEAR(go->GetTransform().RotationZ(), 0, 1e-3f);
}

}  // namespace
