// Agents heading for one place share a flow field; an agent with a place of its own walks a path.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshWorld.h"
#include "tests/platform/navigation/NavTestKit.h"

using namespace Engine;
using namespace Navigation;
using namespace NavTestKit;

namespace {

// n walkers in rows of three from corner, a unit and a half apart.
std::vector<NavMeshAgent*> Pack(int32_t n, Vector2 corner, int32_t mask = Mask({NavArea::Walkable})) {
  std::vector<NavMeshAgent*> pack;
  for (int32_t i = 0; i < n; ++i) {
    // Agent 4, for example, has column 4 % 3 = 1 and row 4 / 3 = 1, and stands at corner + (1.5,
    // 1.5).
    NavMeshAgent* a =
        Walker({corner.x + static_cast<float>(i % 3) * 1.5f, corner.y + static_cast<float>(i / 3) * 1.5f});
    a->SetAreaMask(mask);
    pack.push_back(a);
  }
  return pack;
}

void HeadFor(const std::vector<NavMeshAgent*>& pack, Vector2 to) {
  // A refused destination fails the test but returns only from this helper: the agents after it
  // get no destination, and the calling test runs on.
  for (NavMeshAgent* a : pack) ASSERT_TRUE(a->SetDestination({to.x, to.y, 0}));
}

bool AllOnField(const std::vector<NavMeshAgent*>& pack) {
  // An empty pack counts as all on a field.
  return std::all_of(pack.begin(), pack.end(), [](auto* a) { return NavMeshWorld::OnSharedField(*a); });
}

float Farthest(const std::vector<NavMeshAgent*>& pack, Vector2 from) {
  // The distance of the agent farthest off, so a bound on it holds for the whole pack. An empty
  // pack gives 0.
  float d = 0;
  for (auto* a : pack) d = std::max(d, (At(a) - from).Magnitude());
  return d;
}

}  // namespace

TEST(SharedField, APackWalksAroundAWallToItsDestinationAndNeverIntoIt) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Wall", {0, 0}, {1, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  auto pack = Pack(12, {-9, -3});
  for (auto* a : pack) a->SetStoppingDistance(0.5f);
  d.Step(1);
  HeadFor(pack, {8, 0});
  d.Step(1);
  ASSERT_TRUE(AllOnField(pack));
  // Counted once the pack is on its field, so that the comparison after the walk shows only
  // searches made on the way.
  int64_t searches = NavMeshWorld::Get()->FieldSearches();
  for (auto* a : pack) {
    EXPECT_TRUE(a->HasPath());
    EXPECT_FALSE(a->PathPending());
    float straight = (Vector2{8, 0} - At(a)).Magnitude();
    EXPECT_GT(a->RemainingDistance(), straight + 1) << "the way round the wall is longer";
  }

  float widest = 0;
  bool arrived = d.StepUntil(
      [&] {
        for (auto* a : pack) {
          Vector2 p = At(a);
          widest = std::max(widest, std::fabs(p.y));
          EXPECT_FALSE(InBox(p, {0, 0}, {0.5f, 5})) << "inside the wall at (" << p.x << ", " << p.y << ")";
        }
        // Twelve agents of radius 0.4 can't all stand on the goal itself, so arriving means being
        // within a ring round it.
        return Farthest(pack, {8, 0}) < 2.5f;
      },
      60 * 20);
  ASSERT_TRUE(arrived);
  EXPECT_GT(widest, 5) << "went round the end of the wall";
  EXPECT_EQ(NavMeshWorld::Get()->FieldSearches(), searches) << "a still destination is searched once";
  d.Step(120);
  // The agents need not stand quite still, as they may still be making room for one another.
  for (auto* a : pack) EXPECT_LT(a->Velocity().Magnitude(), 0.3f) << "the pack settles";
}

TEST(SharedField, EveryMaskWalksOnlyItsAreas) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  // A ditch and a rock, each with a way round at the top.
  Block("Ditch", {-3, -2}, {2, 16}, NavArea::Jumpable);
  // Both blocks span y = -10 to 6 on ground that runs from -10 to 10, so the only way round them
  // is the strip above y = 6.
  Block("Rock", {3, -2}, {2, 16}, NavArea::NotWalkable);
  ASSERT_TRUE(surface->BuildNavMesh());
  // The three packs start from the same places and head for the same goal, so only their masks can
  // explain the different routes.
  auto walkers = Pack(5, {-11, -8});
  auto jumpers = Pack(5, {-11, -8}, Mask({NavArea::Walkable, NavArea::Jumpable}));
  auto flyers = Pack(5, {-11, -8}, NavMesh::ALL_AREAS);
  d.Step(1);
  const Vector2 to{10, -7};
  for (auto* pack : {&walkers, &jumpers, &flyers}) HeadFor(*pack, to);
  d.Step(1);
  for (auto* pack : {&walkers, &jumpers, &flyers}) EXPECT_TRUE(AllOnField(*pack));
  struct Seen {
    // The ground's lower edge, so that any agent on it raises the value.
    float highest = -10;
    bool ditch = false, rock = false;
  };
  std::vector<Seen> seen(3);
  bool arrived = d.StepUntil(
      [&] {
        int32_t i = 0;
        for (auto* pack : {&walkers, &jumpers, &flyers}) {
          for (auto* a : *pack) {
            // The index follows the order of the list above: 0 for walkers, 1 for jumpers, 2 for
            // flyers.
            seen[i].highest = std::max(seen[i].highest, At(a).y);
            // Gathered over all the frames with |=, so one agent on the ditch in a single frame is
            // enough to set it.
            seen[i].ditch |= InBox(At(a), {-3, -2}, {1, 8});
            seen[i].rock |= InBox(At(a), {3, -2}, {1, 8});
          }
          ++i;
        }
        return Farthest(walkers, to) < 3 && Farthest(jumpers, to) < 3 && Farthest(flyers, to) < 3;
      },
      60 * 20);
  ASSERT_TRUE(arrived);
  EXPECT_FALSE(seen[0].ditch);
  EXPECT_FALSE(seen[0].rock);
  EXPECT_GT(seen[0].highest, 6) << "walkers go round both";
  EXPECT_TRUE(seen[1].ditch) << "jumpers cross the ditch";
  EXPECT_FALSE(seen[1].rock);
  EXPECT_GT(seen[1].highest, 6) << "and go round the rock";
  EXPECT_TRUE(seen[2].rock) << "flyers go straight over";
  // The start rows are at y = -8 and -6.5 and the goal is at -7, so a straight crossing stays well
  // below 0.
  EXPECT_LT(seen[2].highest, 0);
}

TEST(SharedField, MasksThatDifferOnlyInAreasTheGroundLacksShareOneSearch) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  GameObject* ditch = Block("Ditch", {-3, -2}, {2, 16}, NavArea::Jumpable);
  // Switched off before the build, so the first mesh holds no jumpable ground at all.
  ditch->SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  auto walkers = Pack(5, {-11, -8});
  auto jumpers = Pack(5, {-11, -4}, Mask({NavArea::Walkable, NavArea::Jumpable}));
  d.Step(1);
  NavMeshWorld& world = *NavMeshWorld::Get();
  const int64_t searches = world.FieldSearches();
  // Two packs with different masks are sent to the same goal, and only one search is expected for
  // both.
  for (auto* pack : {&walkers, &jumpers}) HeadFor(*pack, {10, -7});
  d.Step(1);
  EXPECT_TRUE(AllOnField(walkers) && AllOnField(jumpers));
  EXPECT_EQ(world.FieldSearches(), searches + 1) << "no ground to jump: both masks walk the same cells";

  // With a ditch on the ground the masks walk other cells: each has its own field.
  ditch->SetActive(true);
  ASSERT_TRUE(surface->UpdateNavMesh());
  d.Step(1);
  EXPECT_TRUE(AllOnField(walkers) && AllOnField(jumpers));
  // One search from before the ditch came, and two after the update, one for each mask. The
  // destinations weren't set again: the rebuilt mesh alone calls for new searches.
  EXPECT_EQ(world.FieldSearches(), searches + 3);
}

TEST(SharedField, AnAgentWithADestinationOfItsOwnWalksAPath) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Wall", {0, 0}, {1, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  // The pack is exactly as large as sharing a field requires, so losing any of its members
  // matters.
  auto pack = Pack(NavMeshWorld::SHARED_FIELD_AGENTS, {-9, -8});
  NavMeshAgent* loner = Walker({-6, 0});
  d.Step(1);
  HeadFor(pack, {-9, 8});
  ASSERT_TRUE(loner->SetDestination({6, 0, 0}));
  d.Step(2);
  EXPECT_TRUE(AllOnField(pack));
  // Enough agents share a field on this level, but none of them is heading where the loner goes.
  EXPECT_FALSE(NavMeshWorld::OnSharedField(*loner));
  EXPECT_TRUE(loner->HasPath());
  Vector2 corner = loner->SteeringTarget();
  EXPECT_LT(std::fabs(corner.x), 1.5f) << "its path's first corner is the wall's end";
  EXPECT_GT(std::fabs(corner.y), 4.9f);

  // It joins the pack's destination, and the pack's field; one fewer than the least leaves it.
  ASSERT_TRUE(loner->SetDestination({-9, 8, 0}));
  d.Step(1);
  EXPECT_TRUE(NavMeshWorld::OnSharedField(*loner));
  // With the loner the destination has one agent more than the least, so two have to leave before
  // the rest fall below it.
  pack[0]->ResetPath();
  pack[1]->ResetPath();
  d.Step(1);
  EXPECT_FALSE(NavMeshWorld::OnSharedField(*loner));
  EXPECT_FALSE(NavMeshWorld::OnSharedField(*pack[2]));
  // Losing the field doesn't lose the destination: the agents left over keep theirs and go on by
  // paths of their own.
  EXPECT_TRUE(pack[2]->HasPath()) << "walks on by a path";
}

TEST(SharedField, RemainingDistanceWarpsAndMovesByCodeBehaveAsOnAPath) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  ASSERT_TRUE(surface->BuildNavMesh());
  auto pack = Pack(6, {-9, -2});
  d.Step(1);
  HeadFor(pack, {8, 0});
  d.Step(10);
  ASSERT_TRUE(AllOnField(pack));
  for (auto* a : pack) {
    Vector2 p = At(a);
    float straight = (Vector2{8, 0} - p).Magnitude();
    // On open ground the way is nearly straight. The bounds leave room for a distance measured
    // over the field's cells instead of along the line.
    EXPECT_GT(a->RemainingDistance(), straight - 0.5f);
    EXPECT_LT(a->RemainingDistance(), straight + 1.5f);
    // The steering target has to lie nearer the goal than the agent does, or it would lead the
    // agent sideways or back.
    EXPECT_LT((Vector2(a->SteeringTarget()) - Vector2{8, 0}).Magnitude(), straight) << "steers ahead";
  }
  float before = pack[0]->RemainingDistance();
  d.Step(30);
  EXPECT_LT(pack[0]->RemainingDistance(), before - 1);

  // A warp drops the destination: the agent stays where it was put.
  EXPECT_TRUE(pack[0]->Warp({3, 6, 0}));
  EXPECT_NEAR(At(pack[0]).x, 3, 1e-3f);
  EXPECT_FALSE(pack[0]->HasPath());
  EXPECT_EQ(pack[0]->RemainingDistance(), 0);
  // Stopped: it comes to a halt in the pack.
  pack[1]->SetIsStopped(true);
  // Moved by code: it walks on from where it was put.
  pack[2]->GetTransform().SetPosition({-5, -7, 0});
  d.Step(2);
  EXPECT_FALSE(NavMeshWorld::OnSharedField(*pack[0]));
  EXPECT_TRUE(NavMeshWorld::OnSharedField(*pack[2]));
  // Put at y = -7, the agent can have gone only a little way up in two steps. A higher place would
  // mean it had been pulled back to its old one.
  EXPECT_LT(At(pack[2]).y, -6.8f) << "went along with its object";
  d.Step(60);
  // Noted only after 60 more steps, so that the agent's braking isn't taken for drifting.
  Vector2 stopped = At(pack[1]);
  d.Step(60 * 4);
  EXPECT_NEAR(At(pack[0]).x, 3, 1e-3f);
  EXPECT_NEAR(At(pack[0]).y, 6, 1e-3f);
  // Half a unit leaves room for a nudge from the others as they pass.
  EXPECT_LT((At(pack[1]) - stopped).Magnitude(), 0.5f);
  EXPECT_LT((At(pack[2]) - Vector2{8, 0}).Magnitude(), 2.5f);
}

TEST(SharedField, IsSearchedAgainWhenItsGoalChangesCellOrTheMeshIsRebuilt) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  // A wall with a way round at the top only, and a door in it that breaks.
  Block("Wall", {0, -4}, {1, 12});
  // The wall spans y = -10 to 2 and the door 2 to 6, so together they leave only the strip above y
  // = 6 open.
  GameObject* door = Block("Door", {0, 4}, {1, 4});
  ASSERT_TRUE(surface->BuildNavMesh());
  auto pack = Pack(6, {-9, -3});
  d.Step(1);
  HeadFor(pack, {8, 0});
  d.Step(1);
  ASSERT_TRUE(AllOnField(pack));
  NavMeshWorld& world = *NavMeshWorld::Get();
  // The base count for the checks below: a move within the cell adds nothing, a move to another
  // cell adds one, and the rebuilt mesh adds one more.
  int64_t searches = world.FieldSearches();
  HeadFor(pack, {8.1f, 0.1f});  // the same cell
  d.Step(1);
  EXPECT_EQ(world.FieldSearches(), searches);
  HeadFor(pack, {8, 2});
  d.Step(1);
  EXPECT_EQ(world.FieldSearches(), searches + 1);
  // The straight way from (-9, -3) to (8, 2) is only about 17.7, so more than 20 means the detour
  // is counted.
  EXPECT_GT(pack[0]->RemainingDistance(), 20) << "round the top of the wall";

  door->SetActive(false);
  ASSERT_TRUE(surface->UpdateNavMesh());
  // The destination isn't set again here, so the new search comes from the changed mesh alone.
  d.Step(1);
  EXPECT_EQ(world.FieldSearches(), searches + 2);
  float highest = -10;
  bool arrived = d.StepUntil(
      [&] {
        for (auto* a : pack) highest = std::max(highest, At(a).y);
        return Farthest(pack, {8, 2}) < 2.5f;
      },
      60 * 10);
  ASSERT_TRUE(arrived);
  // The way round would take the agents above y = 6, where the door's top was, while the opening
  // it left lies between 2 and 6.
  EXPECT_LT(highest, 6) << "through the broken door, not round the top";
}

TEST(SharedField, FollowsAGoalThatMovesACellAtATime) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Wall", {2, 0}, {1, 8});
  ASSERT_TRUE(surface->BuildNavMesh());
  auto pack = Pack(6, {-10, -2});
  d.Step(1);
  NavMeshWorld& world = *NavMeshWorld::Get();
  int64_t searches = world.FieldSearches();
  // A chased target walking behind the wall, half a cell a step.
  Vector2 goal{8, -6};
  // 48 moves of 0.25 take the goal from y = -6 to y = 6, past the whole length of the wall, which
  // spans -4 to 4.
  for (int32_t step = 0; step < 48; ++step) {
    goal.y += 0.25f;
    HeadFor(pack, goal);
    d.Step(6);
    // Checked after every move: a goal that keeps changing cell must never leave the pack without
    // a field while a new search is under way.
    ASSERT_TRUE(AllOnField(pack));
  }
  // The goal moved into 24 cells; a search still under way when it moves on is finished first.
  EXPECT_GT(world.FieldSearches(), searches + 5) << "searched as the goal changed cell";
  // The 24 cells moved into, and one more for the field the pack starts with.
  EXPECT_LE(world.FieldSearches(), searches + 25) << "at most once for each cell it moved into";
  // The goal stands still from here on, which gives the pack time to catch up with it.
  d.Step(60 * 4);
  EXPECT_LT(Farthest(pack, goal), 2.5f)
      << "the pack ends at the goal's last place, (" << goal.x << ", " << goal.y << ")";
}

TEST(SharedField, AnAgentMovedByCodeStandsWhereItWasPutOrAtTheNearestPointOfItsAreas) {
  Driver d;
  NavMeshSurface* surface = Ground({30, 20});
  Block("Wall", {0, 0}, {1, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  auto pack = Pack(6, {-9, -2});
  d.Step(1);
  HeadFor(pack, {8, 0});
  d.Step(5);
  ASSERT_TRUE(AllOnField(pack));
  // Stopped and away from the pack, nothing but the move by code places it.
  NavMeshAgent* moved = pack[5];
  moved->SetIsStopped(true);
  const int32_t walkable = Mask({NavArea::Walkable});
  // On its areas (also on a cell edge), then on the wall, which its areas leave out.
  for (Vector2 to : {Vector2{-3.3f, 6.1f}, Vector2{-4.5f, 7.5f}, Vector2{0.1f, 1.3f}}) {
    NavMeshHit hit;
    // The mesh's own nearest point serves as the expected place, so the test doesn't rely on where
    // exactly the mesh's border runs beside the wall.
    ASSERT_TRUE(NavMesh::SamplePosition({to.x, to.y, 0}, hit, 5, walkable));
    moved->GetTransform().SetPosition({to.x, to.y, 0});
    // A single step has to be enough to take the agent to its new place.
    d.Step(1);
    const Vector2 expected = hit.position;
    EXPECT_NEAR(At(moved).x, expected.x, 1e-4f) << to.x << ", " << to.y;
    EXPECT_NEAR(At(moved).y, expected.y, 1e-4f) << to.x << ", " << to.y;
    // The simulated position has to agree with the object's, or the next step would start from
    // somewhere else.
    EXPECT_NEAR(moved->NextPosition().x, expected.x, 1e-4f);
  }
  // The agent is still at the last of the three places. That one was put inside the wall, whose
  // sides are at x = -0.5 and 0.5, so it must have been moved out.
  EXPECT_GT(std::fabs(At(moved).x), 0.5f) << "beside the wall, not on it";
}
