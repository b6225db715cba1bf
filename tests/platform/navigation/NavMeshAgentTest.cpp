/*
 * Walks one or two agents at a time over small rectangular levels and checks where they stand, how
 * fast they move and what they report of their path. A test makes its Driver first, then the
 * ground, blocks and mesh, and places agents through the shared kit. Destinations and warps answer
 * at once, while movement shows only after the driver has stepped. The later tests cover the edges
 * of an agent's life: time standing still, warps, being switched off, and a mesh that comes after
 * the agent or goes before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Driver.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/platform/navigation/NavTestKit.h"

using namespace Engine;
using namespace Navigation;
using namespace NavTestKit;

TEST(NavMeshAgent, WalksAroundAnObstacleAndStopsAtItsDestination) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Wall", {0, 0}, {1, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Walker({-6, 0});
  agent->SetStoppingDistance(0.5f);
  d.Step(1);
  ASSERT_TRUE(agent->IsOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_EQ(agent->Destination().x, 6);

  // Start and goal both lie on y = 0 and the wall reaches to y = 5 either way, so a largest |y|
  // above 5 proves the detour.
  float widest = 0;
  bool arrived = d.StepUntil(
      [&] {
        Vector2 p = At(agent);
        widest = std::max(widest, std::fabs(p.y));
        EXPECT_FALSE(InBox(p, {0, 0}, {0.5f, 5})) << "through the wall at (" << p.x << ", " << p.y << ")";
        // HasPath comes first because the remaining distance is 0 without a path, which would
        // otherwise count as arrived.
        return agent->HasPath() && agent->RemainingDistance() <= agent->StoppingDistance();
      },
      60 * 20);
  ASSERT_TRUE(arrived);
  EXPECT_GT(widest, 5) << "went round the end of the wall";
  d.Step(60);
  Vector2 stop = At(agent);
  // The agent may halt anywhere within its stopping distance of 0.5; the other 0.25 is slack for
  // braking.
  EXPECT_LT((stop - Vector2{6, 0}).Magnitude(), 0.5f + 0.25f);
  EXPECT_LT(agent->Velocity().Magnitude(), 0.05f);
  d.Step(60);
  EXPECT_LT((At(agent) - stop).Magnitude(), 0.02f) << "stays stopped";
}

TEST(NavMeshAgent, ReportsItsPathWhileWalking) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Wall", {0, 0}, {1, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Walker({-6, 0});
  EXPECT_EQ(agent->RemainingDistance(), 0) << "no destination yet";
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  d.Step(2);
  EXPECT_TRUE(agent->HasPath());
  EXPECT_FALSE(agent->PathPending());
  // Around the wall: longer than the straight 12.
  EXPECT_GT(agent->RemainingDistance(), 13);
  Vector2 corner = agent->SteeringTarget();
  // The wall's side is at x = 0.5 and its end at y = 5, so a corner near x = 0 with |y| close to 5
  // or more is the wall's end and not the goal at x = 6.
  EXPECT_LT(std::fabs(corner.x), 1.5f) << "heading for the wall's end first";
  EXPECT_GT(std::fabs(corner.y), 4.9f);
  EXPECT_GT(agent->Velocity().Magnitude(), 0.1f);

  agent->ResetPath();
  d.Step(60);
  EXPECT_FALSE(agent->HasPath());
  EXPECT_LT(agent->Velocity().Magnitude(), 0.05f);
}

TEST(NavMeshAgent, WalksOnlyItsAreas) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Marsh", {0, 0}, {2, 30});  // across the whole level
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* walker = Walker({-6, 2});
  NavMeshAgent* flyer = Walker({-6, -2});
  // The kit's walker is limited to walkable ground. The marsh has the kit's default area,
  // NotWalkable, which only the wider mask takes in.
  flyer->SetAreaMask(NavMesh::ALL_AREAS);
  d.Step(1);
  ASSERT_TRUE(flyer->SetDestination({6, -2, 0}));
  // The answer is left unchecked: the marsh cuts the level in two, so the goal can't be reached,
  // and only where the walker ends up matters.
  walker->SetDestination({6, 2, 0});
  d.Step(60 * 6);
  EXPECT_NEAR(At(flyer).x, 6, 0.3f) << "crossed the marsh";
  // The marsh is 2 wide round x = 0, so its near edge is at x = -1.
  EXPECT_LT(At(walker).x, -1) << "stays on its side";
}

TEST(NavMeshAgent, StandsStillAtTimeScaleZeroAndFollowsWarps) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* agent = Walker({-6, 0});
  d.Step(1);
  agent->SetDestination({6, 0, 0});
  d.Step(10);
  Vector2 before = At(agent);
  EXPECT_GT(before.x, -6);
  d.SetTimeScale(0);
  d.Step(30);
  // Compared exactly, as no movement at all is allowed while time stands still.
  EXPECT_EQ(At(agent), before);
  d.SetTimeScale(1);

  EXPECT_TRUE(agent->Warp({3, 3, 0}));
  EXPECT_NEAR(At(agent).x, 3, 1e-3f);
  EXPECT_FALSE(agent->HasPath()) << "a warp drops the path";
  d.Step(10);
  EXPECT_NEAR(At(agent).x, 3, 1e-3f);

  // Moved by code: the agent goes along and walks on from there.
  agent->GetTransform().SetPosition({-3, -3, 0});
  // No step runs between the move and this call. The goal is straight above the new place, so
  // ending near x = -3 shows that the agent set out from there and not from the warp's (3, 3).
  agent->SetDestination({-3, 5, 0});
  d.Step(60 * 3);
  EXPECT_NEAR(At(agent).x, -3, 0.2f);
  EXPECT_NEAR(At(agent).y, 5, 0.3f);

  // Off the transform: the agent walks on in the simulation, the object stays.
  agent->SetUpdatePosition(false);
  agent->SetDestination({-3, -5, 0});
  d.Step(60);
  // The object still stands where the last walk ended, while the simulated position has gone well
  // down towards y = -5.
  EXPECT_NEAR(At(agent).y, 5, 0.3f);
  EXPECT_LT(agent->NextPosition().y, 3);

  EXPECT_FALSE(agent->Warp({100, 100, 0})) << "no mesh there";
  // The ground ends at x = 15 and y = 10. A warp that fails takes the agent off the mesh, and from
  // there a destination is refused too.
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
}

// A fallen enemy's agent is off while its body is still knocked back: the body's last place must
// not stay behind in the crowd as something the living walk round.
TEST(NavMeshAgent, AWarpedAgentThatIsOffLeavesNothingInTheWay) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent* walker = Walker({-6, 0});
  NavMeshAgent* fallen = Walker({0, 5});
  d.Step(1);
  fallen->SetEnabled(false);
  // The last of these places is (0, 0), right on the walker's straight line from (-6, 0) to (6,
  // 0).
  for (float y : {0.2f, 0.1f, 0.0f}) {
    EXPECT_FALSE(fallen->Warp({0, y, 0})) << "not on the mesh while off";
    d.Step(1);
  }
  EXPECT_EQ(At(fallen), Vector2(0, 0)) << "the body still moves";
  ASSERT_TRUE(walker->SetDestination({6, 0, 0}));
  float widest = 0;
  ASSERT_TRUE(d.StepUntil(
      [&] {
        widest = std::max(widest, std::fabs(At(walker).y));
        return At(walker).x > 5;
      },
      60 * 10));
  EXPECT_LT(widest, 0.05f) << "walked straight over the place the body lies";

  fallen->SetEnabled(true);
  d.Step(1);
  EXPECT_TRUE(fallen->IsOnNavMesh()) << "back on, it is placed where it lies";
}

TEST(NavMeshAgent, JoinsAMeshBuiltAfterIt) {
  Driver d;
  NavMeshAgent* agent = Walker({1, 1});
  d.Step(1);
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({4, 4, 0}));
  NavMeshSurface* surface = Ground({30, 20});
  ASSERT_TRUE(surface->BuildNavMesh());
  // No step has run since the build, so building the mesh is itself what places an agent that was
  // waiting for one.
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({4, 4, 0}));
  d.Step(120);
  EXPECT_NEAR(At(agent).x, 4, 0.3f);
  agent->SetEnabled(false);
  surface->GetGameObject().SetActive(false);  // the level goes: so does the mesh
  EXPECT_FALSE(NavMesh::HasMesh());
  agent->SetEnabled(true);
  EXPECT_FALSE(agent->IsOnNavMesh());
}
