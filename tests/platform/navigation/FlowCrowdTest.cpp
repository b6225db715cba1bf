// The shared-field crowd's grid against the mesh it was made from, and its separation.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/navigation/FlowCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshWorld.h"
#include "tests/common/CountingAllocator.h"
#include "tests/platform/navigation/NavTestKit.h"

using namespace Engine;
using namespace Navigation;
using namespace NavTestKit;

namespace {

constexpr Vector2 GROUND{30, 20};
constexpr Vector2 ORIGIN{-15, -10};

// Every cell of the grid, by its centre.
template <typename Fn>
void EachCell(Fn fn) {
  for (float y = ORIGIN.y + FlowCrowd::CELL / 2; y < ORIGIN.y + GROUND.y; y += FlowCrowd::CELL)
    for (float x = ORIGIN.x + FlowCrowd::CELL / 2; x < ORIGIN.x + GROUND.x; x += FlowCrowd::CELL)
      fn(Vector2{x, y});
}

// What a field leads a member to, standing alone at a cell's centre.
struct Led {
  bool reached = false;
  float remaining = 0;
  Vector2 target;
  bool operator==(const Led&) const = default;
};
Led LeadAlone(FlowCrowd& crowd, int32_t field, Vector2 at, Vector2 goal) {
  Led led;
  led.reached = crowd.Reaches(field, at);
  if (!led.reached) return led;
  FlowCrowd::Member m;
  m.position = at;
  m.goal = goal;
  m.field = field;
  std::vector<FlowCrowd::Member> one{m};
  crowd.Step(one, 1.0f / 60);
  led.remaining = one[0].remainingDistance;
  led.target = one[0].steeringTarget;
  return led;
}

// A closed pen round (-9, -4), its inside out of every search's reach.
void Pen() {
  for (auto [at, size] : {std::pair{Vector2{-9, -6}, Vector2{5, 1}},
                          {Vector2{-9, -2}, Vector2{5, 1}},
                          {Vector2{-11, -4}, Vector2{1, 5}},
                          {Vector2{-7, -4}, Vector2{1, 5}}})
    Block("Pen", at, size);
}

}  // namespace

// A cell is only taken as held whole by a polygon when the mesh's own query puts every point of it
// over that polygon, which is what lets an agent moved by code skip the query there.
TEST(FlowCrowdGrid, ACellHeldWholeIsOverItsPolygonEverywhereAndARefreshLeavesNothingStale) {
  Driver d;
  NavMeshSurface* surface = Ground(GROUND);
  // Edges off the cell lines, of three areas.
  Block("Wall", {0.3f, 1.17f}, {1.1f, 9.3f});
  Block("Ditch", {-6.1f, -3.3f}, {2.3f, 3.1f}, NavArea::Jumpable);
  Block("Rock", {7.7f, 4.4f}, {1.9f, 1.3f}, NavArea::Obstacle);
  GameObject* door = Block("Door", {-9.2f, 5.6f}, {3.4f, 2.2f});
  ASSERT_TRUE(surface->BuildNavMesh());
  const dtNavMesh& mesh = *NavMeshWorld::Get()->Mesh();
  FlowCrowd grid;
  ASSERT_TRUE(grid.Reset(mesh, ORIGIN, GROUND));

  const uint16_t walkable = 1u << static_cast<int32_t>(NavArea::Walkable);
  const float inset = 0.002f, far = FlowCrowd::CELL / 2 - inset;
  int32_t open = 0, held = 0;
  EachCell([&](Vector2 centre) {
    if (grid.Walkable(grid.CellOf(centre), walkable)) ++open;
    const uint16_t flags = grid.InsideFlags(centre);
    if (flags == 0) return;
    if ((flags & walkable) != 0) ++held;
    for (Vector2 p : {centre, centre + Vector2{-far, -far}, centre + Vector2{far, -far},
                      centre + Vector2{-far, far}, centre + Vector2{far, far}}) {
      ASSERT_EQ(grid.InsideFlags(p), flags);
      NavMeshHit hit;
      ASSERT_TRUE(NavMesh::SamplePosition({p.x, p.y, 0}, hit, 0.01f, flags)) << p.x << ", " << p.y;
      EXPECT_EQ(hit.position.x, p.x);
      EXPECT_EQ(hit.position.y, p.y);
      EXPECT_EQ(hit.mask, flags);
    }
  });
  EXPECT_GT(held, open * 3 / 4) << "most open cells lie inside one polygon";
  for (Vector2 under : {Vector2{0.3f, 1.17f}, Vector2{-9.2f, 5.6f}})
    EXPECT_EQ(grid.InsideFlags(under) & walkable, 0) << "a block is no walkable ground";

  // The door breaks: the grid refreshed over the rebuilt mesh is the grid made afresh.
  door->SetActive(false);
  ASSERT_TRUE(surface->UpdateNavMesh());
  grid.Refresh(mesh, Rect{ORIGIN.x, ORIGIN.y, GROUND.x, GROUND.y});
  FlowCrowd fresh;
  ASSERT_TRUE(fresh.Reset(mesh, ORIGIN, GROUND));
  int32_t differing = 0;
  EachCell([&](Vector2 centre) {
    if (grid.InsideFlags(centre) != fresh.InsideFlags(centre) ||
        grid.Walkable(grid.CellOf(centre), walkable) != fresh.Walkable(fresh.CellOf(centre), walkable))
      ++differing;
  });
  EXPECT_EQ(differing, 0);
  EXPECT_NE(grid.InsideFlags({-9.2f, 5.6f}) & walkable, 0) << "where the door stood is open ground now";
}

// Separation looks only at neighbours: members far away, wherever they stand on the ground, change
// nothing for a pair that overlaps.
TEST(FlowCrowdGrid, APairIsPushedApartAlikeWhereverTheRestOfTheCrowdStands) {
  Driver d;
  NavMeshSurface* surface = Ground(GROUND);
  ASSERT_TRUE(surface->BuildNavMesh());
  const dtNavMesh& mesh = *NavMeshWorld::Get()->Mesh();
  const uint16_t walkable = 1u << static_cast<int32_t>(NavArea::Walkable);

  auto member = [](Vector2 at, float radius) {
    FlowCrowd::Member m;
    m.position = at;
    m.goal = {10, 0};
    m.radius = radius;
    m.speed = 3;
    m.acceleration = 8;
    return m;
  };
  // The pair straddles a line of the separation grid; the others stand at the corners.
  const std::vector<FlowCrowd::Member> pair{member({-4.02f, 0.1f}, 0.5f), member({-3.55f, -0.2f}, 0.4f)};
  const std::vector<FlowCrowd::Member> others{member({-14.6f, -9.6f}, 0.3f), member({14.7f, 9.7f}, 0.3f),
                                              member({14.6f, -9.5f}, 0.5f)};
  auto run = [&](bool withOthers, bool othersFirst) {
    FlowCrowd crowd;
    EXPECT_TRUE(crowd.Reset(mesh, ORIGIN, GROUND));
    std::vector<FlowCrowd::Member> members;
    if (withOthers && othersFirst) members = others;
    members.insert(members.end(), pair.begin(), pair.end());
    if (withOthers && !othersFirst) members.insert(members.end(), others.begin(), others.end());
    crowd.BeginFrame();
    const int32_t field = crowd.Take(walkable, crowd.CellOf({10, 0}));
    EXPECT_NE(field, FlowCrowd::NO_FIELD);
    for (auto& m : members) m.field = field;
    for (int32_t step = 0; step < 20; ++step) crowd.Step(members, 1.0f / 60);
    const size_t first = withOthers && othersFirst ? others.size() : 0;
    return std::vector<FlowCrowd::Member>(members.begin() + static_cast<ptrdiff_t>(first),
                                          members.begin() + static_cast<ptrdiff_t>(first + pair.size()));
  };
  const auto alone = run(false, false);
  EXPECT_GT((alone[1].position - alone[0].position).Magnitude(), 0.55f) << "pushed apart";
  for (bool othersFirst : {true, false}) {
    const auto among = run(true, othersFirst);
    for (size_t i = 0; i < pair.size(); ++i) {
      EXPECT_EQ(among[i].position.x, alone[i].position.x);
      EXPECT_EQ(among[i].position.y, alone[i].position.y);
      EXPECT_EQ(among[i].velocity.x, alone[i].velocity.x);
      EXPECT_EQ(among[i].velocity.y, alone[i].velocity.y);
    }
  }
}

// A field is searched only as far out as its members stand, and goes on as they ask for cells
// farther away: whatever the order they come in, and after its goal moved, it leads every cell as
// a field searched to its end does. A pocket walled in all round is reached by neither.
TEST(FlowCrowdGrid, AFieldSearchedAsFarAsAskedLeadsEveryCellAsAWholeSearch) {
  Driver d;
  NavMeshSurface* surface = Ground(GROUND);
  Block("Wall", {0, -2}, {1, 14});
  Block("Ditch", {-7, 4}, {3, 3}, NavArea::Jumpable);
  Pen();
  ASSERT_TRUE(surface->BuildNavMesh());
  const dtNavMesh& mesh = *NavMeshWorld::Get()->Mesh();
  const uint16_t walkable = 1u << static_cast<int32_t>(NavArea::Walkable);
  std::vector<Vector2> cells;
  EachCell([&](Vector2 centre) { cells.push_back(centre); });
  const Vector2 goal{10, 1}, moved{11.5f, 2.5f};

  // Each cell's answer, asked in the order given (each index once).
  auto lead = [&](FlowCrowd& crowd, int32_t field, const std::vector<size_t>& order) {
    std::vector<Led> led(cells.size());
    for (size_t i : order) led[i] = LeadAlone(crowd, field, cells[i], goal);
    return led;
  };
  std::vector<size_t> inOrder(cells.size()), scattered;
  for (size_t i = 0; i < cells.size(); ++i) inOrder[i] = i;
  for (size_t i = 0; i < cells.size(); ++i) scattered.push_back(i * 97 % cells.size());
  // Nearest first, as a crowd round its goal comes.
  std::vector<size_t> nearFirst = inOrder;
  std::sort(nearFirst.begin(), nearFirst.end(), [&](size_t a, size_t b) {
    return (cells[a] - goal).SqrMagnitude() < (cells[b] - goal).SqrMagnitude();
  });
  auto whole = [&](Vector2 to) {
    FlowCrowd crowd;
    EXPECT_TRUE(crowd.Reset(mesh, ORIGIN, GROUND));
    crowd.BeginFrame();
    const int32_t field = crowd.Take(walkable, crowd.CellOf(to));
    for (Vector2 c : cells) (void)crowd.Reaches(field, c);  // the pocket's cells take it to its end
    return lead(crowd, field, inOrder);
  };
  auto same = [&](const std::vector<Led>& a, const std::vector<Led>& b, const char* what) {
    int32_t differing = 0, reached = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      reached += a[i].reached ? 1 : 0;
      if (a[i].reached != b[i].reached || a[i].remaining != b[i].remaining || !(a[i].target == b[i].target))
        ++differing;
    }
    EXPECT_EQ(differing, 0) << what;
    EXPECT_GT(reached, static_cast<int32_t>(cells.size()) / 2) << what;
  };

  const std::vector<Led> full = whole(goal);
  EXPECT_FALSE(full[static_cast<size_t>(std::find_if(cells.begin(), cells.end(),
                                                     [](Vector2 c) {
                                                       return (c - Vector2{-9, -4}).SqrMagnitude() < 0.2f;
                                                     }) -
                                        cells.begin())]
                   .reached)
      << "the pen's inside";
  for (const auto* order : {&inOrder, &scattered, &nearFirst}) {
    FlowCrowd crowd;
    ASSERT_TRUE(crowd.Reset(mesh, ORIGIN, GROUND));
    crowd.BeginFrame();
    const int32_t field = crowd.Take(walkable, crowd.CellOf(goal));
    same(full, lead(crowd, field, *order), "asked in some order");
  }

  // Led near its goal only, the field follows the goal a few cells on; the new search leads once
  // it has come as far as the old one, and goes on farther as it is asked.
  FlowCrowd crowd;
  ASSERT_TRUE(crowd.Reset(mesh, ORIGIN, GROUND));
  crowd.BeginFrame();
  int32_t field = crowd.Take(walkable, crowd.CellOf(goal));
  for (size_t k = 0; k < nearFirst.size() / 8; ++k) (void)crowd.Reaches(field, cells[nearFirst[k]]);
  const int64_t searches = crowd.Searches();
  for (int32_t frame = 0; frame < 30; ++frame) {
    crowd.BeginFrame();
    field =
        frame == 0 ? crowd.Take(walkable, crowd.CellOf(moved)) : crowd.Find(walkable, crowd.CellOf(moved));
    ASSERT_NE(field, FlowCrowd::NO_FIELD);
  }
  EXPECT_EQ(crowd.Searches(), searches + 1) << "followed, not searched afresh";
  same(whole(moved), lead(crowd, field, scattered), "after the goal moved");
}

// Where every area a field walks costs the same, its search takes the cells in queues rather than
// buckets. A costly pool that no search reaches (inside a closed pen) keeps the buckets and changes
// no distance: every cell is led alike either way, searched whole or as far as asked.
TEST(FlowCrowdGrid, AFieldOfEvenCostsLeadsEveryCellAsTheBucketSearch) {
  Driver d;
  NavMeshSurface* surface = Ground(GROUND);
  Block("Wall", {0, -2}, {1, 14});
  Pen();
  Block("Pool", {-9, -4}, {2, 2}, NavArea::Jumpable);
  ASSERT_TRUE(surface->BuildNavMesh());
  const dtNavMesh& mesh = *NavMeshWorld::Get()->Mesh();
  const uint16_t jumpable = 1u << static_cast<int32_t>(NavArea::Jumpable);
  const uint16_t mask = jumpable | 1u << static_cast<int32_t>(NavArea::Walkable);
  std::vector<Vector2> cells;
  EachCell([&](Vector2 centre) { cells.push_back(centre); });
  const Vector2 goal{10, 1};

  auto lead = [&](float poolCost, bool whole) {
    FlowCrowd crowd;
    EXPECT_TRUE(crowd.Reset(mesh, ORIGIN, GROUND));
    EXPECT_TRUE(crowd.Walkable(crowd.CellOf({-9, -4}), jumpable)) << "the pool is the grid's";
    crowd.SetAreaCosts({1, 1, poolCost, 1});
    crowd.BeginFrame();
    const int32_t field = crowd.Take(mask, crowd.CellOf(goal));
    if (whole)
      for (Vector2 c : cells) (void)crowd.Reaches(field, c);
    std::vector<Led> led(cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
      const size_t i = whole ? k : k * 97 % cells.size();
      led[i] = LeadAlone(crowd, field, cells[i], goal);
    }
    return led;
  };
  for (bool whole : {true, false}) {
    const std::vector<Led> even = lead(1, whole), buckets = lead(3, whole);
    EXPECT_GT(std::count_if(even.begin(), even.end(), [](const Led& l) { return l.reached; }),
              static_cast<std::ptrdiff_t>(cells.size() / 2));
    EXPECT_TRUE(even == buckets) << (whole ? "searched whole" : "as far as asked");
  }
}

// A crowd's step keeps its buffers: once room for the members is made, a crowd that grows to it and
// spreads over the whole ground (more members, wider bounds) allocates nothing in its step.
TEST(FlowCrowdGrid, ACrowdGrowingAndSpreadingToItsRoomAllocatesNothingInItsStep) {
  Driver d;
  NavMeshSurface* surface = Ground(GROUND);
  ASSERT_TRUE(surface->BuildNavMesh());
  const uint16_t walkable = 1u << static_cast<int32_t>(NavArea::Walkable);
  constexpr int32_t COUNT = 64;
  FlowCrowd crowd;
  ASSERT_TRUE(crowd.Reset(*NavMeshWorld::Get()->Mesh(), ORIGIN, GROUND));
  crowd.ReserveMembers(COUNT);
  crowd.BeginFrame();
  const int32_t field = crowd.Take(walkable, crowd.CellOf({10, 0}));
  ASSERT_NE(field, FlowCrowd::NO_FIELD);
  auto member = [&](Vector2 at) {
    FlowCrowd::Member m;
    m.position = at;
    m.goal = {10, 0};
    m.radius = 0.3f;
    m.speed = 3;
    m.acceleration = 8;
    m.field = field;
    return m;
  };
  std::vector<FlowCrowd::Member> members{member({-1, 0}), member({-1.5f, 0.5f}), member({-0.5f, -0.5f})};
  members.reserve(COUNT);
  // The field searched over the whole ground first: its own growth is not the step's.
  EachCell([&](Vector2 c) { (void)crowd.Reaches(field, c); });
  crowd.Step(members, 1.0f / 60);
  for (int32_t i = static_cast<int32_t>(members.size()); i < COUNT; ++i)
    members.push_back(member(
        {ORIGIN.x + 1 + static_cast<float>(i % 8) * 3.5f, ORIGIN.y + 1 + static_cast<float>(i / 8) * 2.3f}));
  const int64_t before = TestCommon::allocations.load();
  for (int32_t step = 0; step < 5; ++step) crowd.Step(members, 1.0f / 60);
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
}
