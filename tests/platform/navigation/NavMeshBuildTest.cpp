/*
 * Checks the geometry behind the navigation mesh and then the built mesh itself. The builder's
 * triangulation and growing of outlines are tested on plain point lists, without a level. The
 * other tests build a small level and probe it with point queries, comparing the answers with
 * distances worked out from the sizes of the blocks. The last one changes props after the build
 * and expects an update to bring the mesh in line with them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Driver.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/physics/EdgeCollider2D.h"
#include "tests/platform/navigation/NavTestKit.h"

using namespace Engine;
using namespace Navigation;
using namespace NavTestKit;

namespace {

// Adds up half the cross product of each triangle's edges, and expects each cross product to be
// positive, which also rules out triangles of no area. For (0,0), (4,0), (4,1) the cross product
// is 4 * 1 - 0 * 4 = 4, so the triangle adds 2. An empty list gives 0.
float Area(const std::vector<Vector2>& tris) {
  float a = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vector2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
    float cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    EXPECT_GT(cross, 0) << "counter-clockwise";
    a += cross * 0.5f;
  }
  return a;
}

// True only when walkable ground lies strictly nearer than reach. The small default makes it ask
// about the point itself, while a larger reach asks about its surroundings.
bool Walkable(Vector2 p, float reach = 0.05f) {
  NavMeshHit hit;
  return NavMesh::SamplePosition({p.x, p.y, 0}, hit, reach, Mask({NavArea::Walkable})) &&
         hit.distance < reach;
}

}  // namespace

TEST(NavMeshBuilder, TriangulatesOutlinesOfEitherWinding) {
  std::vector<Vector2> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L of area 6
  EXPECT_NEAR(Area(NavMeshBuilder::Triangulate(l)), 6, 1e-4f);
  std::reverse(l.begin(), l.end());
  EXPECT_NEAR(Area(NavMeshBuilder::Triangulate(l)), 6, 1e-4f);
  l.push_back(l.front());  // a closing copy of the first point changes nothing
  EXPECT_NEAR(Area(NavMeshBuilder::Triangulate(l)), 6, 1e-4f);
  EXPECT_TRUE(NavMeshBuilder::Triangulate({{0, 0}, {1, 1}}).empty());

  NavMeshObstacle square{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, false, NavArea::Obstacle};
  std::vector<Vector2> grown = NavMeshBuilder::Grow(square, 0.5f);
  // Both start below anything the grown square can hold, so the first point replaces them.
  float maxX = -10, maxDiagonal = -10;
  for (Vector2 v : grown) {
    maxX = std::max(maxX, v.x);
    maxDiagonal = std::max(maxDiagonal, v.x + v.y);
  }
  EXPECT_NEAR(maxX, 1.5f, 1e-4f);
  // Rounded by 0.5, the corner at (1, 1) reaches x + y = 2 + 0.5 * 1.414, about 2.71. A square
  // corner at (1.5, 1.5) would give 3.
  EXPECT_NEAR(maxDiagonal, 2 + 0.5f * std::sqrt(2.0f), 1e-3f) << "round corners, not square ones";
}

// The mesh itself, not just the build call: where it lies, and where it does not.
class NavMeshGround : public ::testing::TestWithParam<bool> {};

TEST_P(NavMeshGround, CoversTheGroundAndKeepsClearOfObstacles) {
  Driver d;
  auto* level = GameObject::Create("Level");
  auto* surface = level->AddComponent<NavMeshSurface>();
  // The ground as an edge chain, clockwise or counter-clockwise.
  auto* outline = level->AddComponent<Physics::EdgeCollider2D>();
  // The last point repeats the first to close the chain.
  std::vector<Vector2> corners = {{-10, -5}, {10, -5}, {10, 5}, {-10, 5}, {-10, -5}};
  if (GetParam()) std::reverse(corners.begin(), corners.end());
  outline->SetPoints(corners);
  outline->SetIsTrigger(true);
  surface->SetWalkableArea(outline);
  Block("Rock", {0, 0}, {2, 6}, NavArea::Obstacle);
  ASSERT_TRUE(surface->BuildNavMesh());
  ASSERT_TRUE(NavMesh::HasMesh());

  const float radius = surface->Settings().agentRadius, cell = surface->Settings().cellSize;
  int checked = 0;
  // Samples lie 0.5 apart and start 0.25 inside the ground, 40 across and 20 up, 800 in all.
  for (float x = -9.75f; x < 10; x += 0.5f) {
    for (float y = -4.75f; y < 5; y += 0.5f) {
      float toEdge = std::min({10 - std::fabs(x), 5 - std::fabs(y)});
      // Distance to a box of half size 1 by 3, which is zero inside it. At (2.25, 4.25) both dx
      // and dy are 1.25, so the rock is about 1.77 away.
      float dx = std::max(std::fabs(x) - 1, 0.0f), dy = std::max(std::fabs(y) - 3, 0.0f);
      float toRock = std::sqrt(dx * dx + dy * dy);
      // The mesh's border is only as exact as its cells, so points between radius - cell and
      // radius + 2 * cell from an edge are left unjudged.
      if (toEdge > radius + 2 * cell && toRock > radius + 2 * cell) {
        EXPECT_TRUE(Walkable({x, y})) << "open ground at (" << x << ", " << y << ")";
        ++checked;
      } else if (toEdge < radius - cell || toRock < radius - cell) {
        EXPECT_FALSE(Walkable({x, y})) << "kept clear at (" << x << ", " << y << ")";
        ++checked;
      }
    }
  }
  // Keeps the test from passing with most of its samples in the unjudged band.
  EXPECT_GT(checked, 400);
  // The rock is walkable for agents of its area.
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.1f, Mask({NavArea::Obstacle})));
  EXPECT_EQ(hit.mask, Mask({NavArea::Obstacle}));
  EXPECT_FALSE(Walkable({12, 0}, 1.0f)) << "nothing outside the ground";
}

// Runs the test once for each winding of the outline and names the two runs after it.
INSTANTIATE_TEST_SUITE_P(Navigation, NavMeshGround, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Clockwise" : "CounterClockwise"; });

TEST(NavMesh, SamplePositionFindsTheNearestWalkablePoint) {
  Driver d;
  NavMeshSurface* surface = Ground({20, 20});
  Block("Wall", {0, 0}, {4, 4});
  ASSERT_TRUE(surface->BuildNavMesh());
  const int32_t walk = Mask({NavArea::Walkable});
  float r = surface->Settings().agentRadius;

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({1.5f, 0.3f, 0}, hit, 2.0f, walk));
  // The wall's side is at x = 2 and the mesh keeps the agent's radius away from it, so the nearest
  // walkable point is 0.5 + r from x = 1.5.
  EXPECT_NEAR(hit.position.x, 2 + r, 0.15f) << "out of the wall by the near side";
  EXPECT_NEAR(hit.position.y, 0.3f, 0.15f);
  EXPECT_NEAR(hit.distance, 0.5f + r, 0.15f);
  EXPECT_EQ(hit.mask, walk);

  EXPECT_FALSE(NavMesh::SamplePosition({1.5f, 0.3f, 0}, hit, 0.5f, walk)) << "farther than allowed";
  // hit still held the earlier answer, so this shows that a failed query clears the flag.
  EXPECT_FALSE(hit.hit);
  ASSERT_TRUE(NavMesh::SamplePosition({1.5f, 0.3f, 0}, hit, 0.5f, NavMesh::ALL_AREAS));
  EXPECT_NEAR(hit.distance, 0, 1e-3f) << "inside the wall for who may walk it";
  EXPECT_EQ(hit.mask, Mask({NavArea::NotWalkable}));
  EXPECT_EQ(NavMesh::GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(NavMesh::GetAreaFromName("Jumpable"), 2);
  EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
}

TEST(NavMesh, UpdateFreesTheGroundOfABrokenProp) {
  Driver d;
  NavMeshSurface* surface = Ground({40, 40});
  GameObject* crate = Block("Crate", {5, 5}, {2, 2});
  GameObject* other = Block("Other", {-12, -12}, {2, 2});
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_FALSE(Walkable({5, 5}));
  EXPECT_TRUE(surface->UpdateNavMesh()) << "nothing to do";

  crate->SetActive(false);  // broken
  ASSERT_TRUE(surface->UpdateNavMesh());
  EXPECT_TRUE(Walkable({5, 5}));
  EXPECT_FALSE(Walkable({-12, -12})) << "tiles away from the prop are as they were";

  // A prop whose collider goes while the object stays counts as gone too; one that moves
  // leaves its old place and takes the new one.
  other->GetComponent<Physics::Collider2D>()->SetEnabled(false);
  crate->SetActive(true);
  // The crate comes back and moves before the next update, so that one update has to free Other's
  // ground, fill the crate's new place and leave its old one open.
  crate->GetTransform().SetPosition({-5, 5, 0});
  ASSERT_TRUE(surface->UpdateNavMesh());
  EXPECT_TRUE(Walkable({-12, -12}));
  EXPECT_TRUE(Walkable({5, 5}));
  EXPECT_FALSE(Walkable({-5, 5}));
}
