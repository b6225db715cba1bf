/*
 * Checks how the position clamp, movement input, impacts and a slow debuff act on the fixture's
 * enemy. Some checks call the controller and read its answer at once. The others set a value and
 * step the driver first, because movement state, speed and body position are settled while frames
 * run.
 */
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

using MovementTest = EnemyFixture;

TEST_F(MovementTest, ClampShapes) {
  struct Case {
    BattleFenceShapeType shape;
    Engine::Vector2 max, min, wanted, expected;
  };
  // {8, 8} has length 11.314, so the circle scales it by 10 / 11.314 to 7.0711 on each axis, while
  // {3, 4} with length 5 stays. The square limits each axis on its own: 7 becomes 5 and -9 becomes
  // -5.
  const Case cases[] = {
      {BattleFenceShapeType::Circle, {10, 0}, {}, {8, 8}, {7.0711f, 7.0711f}},
      {BattleFenceShapeType::Circle, {10, 0}, {}, {3, 4}, {3, 4}},
      {BattleFenceShapeType::Square, {5, 5}, {-5, -5}, {7, -9}, {5, -5}},
      {BattleFenceShapeType::Square, {-1, 5}, {1, -5}, {0, 0}, {1, 0}},  // crossed: the minimum wins
      {BattleFenceShapeType::None, {1, 1}, {-1, -1}, {7, 7}, {7, 7}},
  };
  CharacterController& c = *enemy->controller();
  for (const Case& k : cases) {
    c.SetClamp(k.max, k.min, k.shape, true);
    const Engine::Vector2 p = c.ClampPosition(k.wanted);
    EXPECT_NEAR(p.x, k.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, k.expected.y, 1e-3f);
  }
  c.SetClamp({}, {}, BattleFenceShapeType::None, false);
  EXPECT_EQ(c.ClampPosition({8, 8}), (Engine::Vector2{8, 8}));
}

TEST_F(MovementTest, TheFixedStepKeepsAClampedBodyInside) {
  CharacterController& c = *enemy->controller();
  c.freeMovement = false;
  enemy->characterMovement()->SetEnabled(false);
  c.SetClamp({2, 0}, {}, BattleFenceShapeType::Circle, true);
  c.SetMovement({5, 5, 0});
  driver.Step(60);
  // Near 2, not merely below it: a body that never moved would fail too.
  EXPECT_NEAR(enemy->transformPosition().Magnitude(), 2, 0.05f);
}

TEST_F(MovementTest, ImpactsAreRefusedOrFade) {
  CharacterController& c = *enemy->controller();
  c.Impact({1, 0, 0}, 0);
  c.Impact({1, 0, 0}, -3);
  EXPECT_FLOAT_EQ(c.GetImpact(), 0);
  // A force of 3 is valid in itself, so the zero read below comes from the flag alone.
  c.SetIgnoreKnockback(true);
  c.Impact({1, 0, 0}, 3);
  EXPECT_FLOAT_EQ(c.GetImpact(), 0);
  c.SetIgnoreKnockback(false);
  c.Impact({0.15f, 0, 0}, 1);  // the direction is normalised
  EXPECT_NEAR(c.GetImpact(), 1, 1e-5f);
  c.Impact({1, 0, 0}, 0.2f);
  // One reference serves both halves: the weak impact must leave x within 1e-4 of it, the strong
  // one must carry x more than 0.01 past it.
  const Engine::Vector3 before = enemy->transformPosition();
  driver.Step(30);
  EXPECT_LT(c.GetImpact(), 0.02f) << "fades though too small to push";
  EXPECT_NEAR(enemy->transformPosition().x, before.x, 1e-4f);
  c.Impact({1, 0, 0}, 5);
  driver.Step(30);
  EXPECT_GT(enemy->transformPosition().x, before.x + 0.01f) << "a real impulse pushes the body";
}

TEST_F(MovementTest, WalkingStatesAndAZeroMovementKeepsTheFacingDirection) {
  CharacterMovement& m = *enemy->characterMovement();
  m.SetMovement({0, 1});
  driver.Step();
  EXPECT_EQ(enemy->movement->currentState, CharacterStates::MovementStates::Running);
  EXPECT_NEAR(enemy->controller()->currentMovement().y, SampleEnemy().moveSpeed, 1e-4f);
  driver.Step();  // nothing set again this frame
  EXPECT_EQ(enemy->movement->currentState, CharacterStates::MovementStates::Idle);
  EXPECT_EQ(enemy->controller()->currentDirection(), (Engine::Vector3{0, 1, 0}));
}

TEST_F(MovementTest, SlowAddsItsAmountToTheBaseMoveSpeed) {
  // The amount is negative and added as it stands: -0.5 takes half a unit off the speed, not half
  // of the speed.
  enemy->characterDebuff()->AddDebuff({DebuffType::Slow, -0.5f, 0, 5, 100});
  enemy->characterMovement()->SetMovement({1, 0});
  driver.Step();
  EXPECT_NEAR(enemy->characterMovement()->movementSpeed(), SampleEnemy().moveSpeed - 0.5f, 1e-4f);
}
