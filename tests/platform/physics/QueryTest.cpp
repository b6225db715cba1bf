/*
 * Checks the Physics2D queries against answers worked out by plain geometry. The fixture lays out
 * a grid of balls and runs one step before a test asks anything. The main test then runs a table
 * of overlap queries and compares, ball by ball, what came back with the distance from that ball
 * to the query shape. Further tests cover first-hit forms, full buffers and circle casts, then
 * leave the grid for other collider shapes and for a trigger moved between queries. Whether
 * triggers are hit is a static setting, so a test that turns it off turns it on again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/platform/physics/PhysicsTestKit.h"

using namespace Engine;
using namespace Physics;
using namespace PhysicsTestKit;

namespace {

constexpr float BALL = 0.25f;

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // Clamping t keeps the nearest point between the ends. A segment of no length takes t = 0, which
  // avoids dividing by zero and gives the distance to a.
  float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Magnitude();
}

// Distance from p to a box of half extents h centred on c, turned by deg.
float BoxDistance(Vector2 p, Vector2 c, Vector2 h, float deg) {
  // The box stays put and the point is turned the other way instead, so the rest can work with an
  // upright box.
  float r = -deg * Mathf::DEG2RAD;
  Vector2 d = p - c;
  Vector2 local{d.x * std::cos(r) - d.y * std::sin(r), d.x * std::sin(r) + d.y * std::cos(r)};
  // An axis on which the point lies within the half extent adds nothing, so a point inside the box
  // gets 0 and one beside a face gets the straight distance to that face.
  float dx = std::max(std::fabs(local.x) - h.x, 0.0f), dy = std::max(std::fabs(local.y) - h.y, 0.0f);
  return std::sqrt(dx * dx + dy * dy);
}

// Each case states its shape twice: once as arguments for the engine, once as geometry for the
// check. Change both together, or the expected set no longer describes the query.
struct QueryCase {
  const char* name;
  int32_t mask;
  // The query, and the distance from a ball centre to the query shape (0 inside).
  std::function<int32_t(std::span<Collider2D*>, int32_t)> query;
  std::function<float(Vector2)> distance;
};

}  // namespace

// A 13 x 13 grid of balls of radius 0.25, one unit apart, on layers 8, 9 and 10 by column.
class Queries : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int x = -6; x <= 6; ++x)
      for (int y = -6; y <= 6; ++y) {
        // The + 6 keeps the remainder from going negative: x = -6 gives layer 8, -5 gives 9, -4
        // gives 10, then it repeats.
        int32_t layer = 8 + ((x + 6) % 3);
        // Checkerboard of dynamic and static. Ball() gives the static ones no Rigidbody2D, so the
        // queries have to find colliders with and without a body.
        auto type = (x + y) % 2 == 0 ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static;
        auto* g = Ball("B", {static_cast<float>(x), static_cast<float>(y)}, BALL, (y % 3) == 0, type, layer);
        balls.push_back(g->GetComponent<Collider2D>());
      }
    d.Step(1);
  }
  Driver d{OneStepPerFrame()};
  std::vector<Collider2D*> balls;
};

TEST_F(Queries, ReturnExactlyTheBallsInRange) {
  // Masks have one bit per layer, so not10 takes the columns on layers 8 and 9.
  const int32_t all = LayerMask::ALL, only9 = 1 << 9, not10 = (1 << 8) | (1 << 9);
  std::vector<QueryCase> cases = {
      {"circle", all,
       [](auto out, int32_t m) {
         return Physics2D::OverlapCircleAll({0.3f, 0.1f}, 2.1f, out, m);
       },
       [](Vector2 p) {
         return std::max((p - Vector2{0.3f, 0.1f}).Magnitude() - 2.1f, 0.0f);
       }},
      {"circle, one layer", only9,
       [](auto out, int32_t m) {
         return Physics2D::OverlapCircleAll({-2.4f, 1.2f}, 3.05f, out, m);
       },
       [](Vector2 p) {
         return std::max((p - Vector2{-2.4f, 1.2f}).Magnitude() - 3.05f, 0.0f);
       }},
      {"box turned 30", all,
       [](auto out, int32_t m) {
         return Physics2D::OverlapBoxAll({1.1f, -0.4f}, {5.2f, 1.3f}, 30, out, m);
       },
       [](Vector2 p) {
         // The query takes full sizes, BoxDistance half extents: 5.2 x 1.3 becomes 2.6 x 0.65.
         return BoxDistance(p, {1.1f, -0.4f}, {2.6f, 0.65f}, 30);
       }},
      {"box turned -75, two layers", not10,
       [](auto out, int32_t m) {
         return Physics2D::OverlapBoxAll({-1.3f, 2.2f}, {3.3f, 0.9f}, -75, out, m);
       },
       [](Vector2 p) {
         return BoxDistance(p, {-1.3f, 2.2f}, {1.65f, 0.45f}, -75);
       }},
      {"vertical capsule", all,
       [](auto out, int32_t m) {
         return Physics2D::OverlapCapsuleAll({0.45f, 0.05f}, {1.1f, 4.3f}, CapsuleDirection2D::Vertical, 0,
                                             out, m);
       },
       [](Vector2 p) {
         // A capsule is a segment with a radius. The width 1.1 gives the radius 0.55, and the
         // segment runs 4.3 / 2 - 0.55 = 1.6 either way from y = 0.05, so from -1.55 to 1.65.
         return std::max(SegmentDistance(p, {0.45f, -1.55f}, {0.45f, 1.65f}) - 0.55f, 0.0f);
       }},
      {"horizontal capsule turned 45", all,
       [](auto out, int32_t m) {
         return Physics2D::OverlapCapsuleAll({-0.4f, -0.6f}, {5.1f, 0.8f}, CapsuleDirection2D::Horizontal, 45,
                                             out, m);
       },
       [](Vector2 p) {
         // Half the length less the radius is 2.15. At 45 degrees cosine and sine are equal, so
         // the one value c serves for both x and y of the segment's ends.
         float h = 2.55f - 0.4f, c = std::cos(Mathf::PI / 4) * h;
         return std::max(SegmentDistance(p, {-0.4f - c, -0.6f - c}, {-0.4f + c, -0.6f + c}) - 0.4f, 0.0f);
       }},
      {"area", all,
       [](auto out, int32_t m) {
         // The corners are given as bottom right and top left, so the query must sort them itself.
         // The box between them is centred on (0.425, -1.25).
         return Physics2D::OverlapAreaAll({2.4f, -3.1f}, {-1.55f, 0.6f}, out, m);
       },
       [](Vector2 p) {
         return BoxDistance(p, {0.425f, -1.25f}, {1.975f, 1.85f}, 0);
       }},
      {"area, one layer", only9,
       [](auto out, int32_t m) {
         return Physics2D::OverlapAreaAll({-6.5f, -6.5f}, {6.5f, 6.5f}, out, m);
       },
       [](Vector2) { return 0.0f; }},
      {"nothing there", all,
       [](auto out, int32_t m) {
         // The nearest ball, at (6, 6), is almost 20 units away. The constant 100 below makes the
         // expected set empty.
         return Physics2D::OverlapCircleAll({20, 20}, 3, out, m);
       },
       [](Vector2) { return 100.0f; }},
  };
  // Room for more than the 169 balls of the grid, so a full buffer cannot hide a missing hit.
  std::array<Collider2D*, 256> buffer{};
  for (const auto& c : cases) {
    int32_t n = c.query(buffer, c.mask);
    // Only the first n entries belong to this query; the buffer is reused and may still hold
    // pointers from the case before.
    std::set<Collider2D*> got(buffer.begin(), buffer.begin() + n);
    EXPECT_EQ(got.size(), static_cast<size_t>(n)) << c.name << ": no collider twice";
    int expected = 0;
    for (Collider2D* ball : balls) {
      // The position is read back after the step instead of taken from the grid, so the check uses
      // where the ball is now.
      Vector3 p = ball->GetTransform().Position();
      // Taking off the radius turns the distance to the centre into a gap to the ball's surface;
      // below zero they overlap.
      float dist = c.distance({p.x, p.y}) - BALL;
      if (std::fabs(dist) < 1e-3f) continue;  // grazing: either answer is right
      bool inMask = LayerMask::Contains(c.mask, ball->GetGameObject().Layer());
      bool want = inMask && dist < 0;
      expected += want;
      EXPECT_EQ(got.count(ball) == 1, want) << c.name << " at (" << p.x << ", " << p.y << ")";
    }
    // Guards against a case that passes because its shape touches no ball. The comparison adds 1
    // for the one case meant to be empty.
    EXPECT_GT(expected + (std::string(c.name) == "nothing there"), 0) << c.name << " tests something";
  }
}

TEST_F(Queries, FirstHitsBuffersAndTriggers) {
  Collider2D* first = Physics2D::OverlapCircle({3, 3}, 0.1f);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTransform().Position().x, 3);
  // The middle of four balls: each centre is about 0.71 away, more than the two radii, 0.35,
  // together.
  EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 3.5f}, 0.1f), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 1.1f}), Physics2D::OverlapCircle({2, 1}, 0.01f));
  EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapBox({0, 0}, {0.2f, 0.2f}, 10), nullptr);
  EXPECT_NE(Physics2D::OverlapCapsule({0, 0.5f}, {0.2f, 1.2f}, CapsuleDirection2D::Vertical, 0), nullptr);
  EXPECT_NE(Physics2D::OverlapArea({-0.1f, -0.1f}, {0.1f, 0.1f}), nullptr);

  std::array<Collider2D*, 5> small{};
  // More than five balls lie within reach, so the result is the number written, not the number
  // found.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 3, small), 5) << "a full buffer keeps what fits";

  // Rows with y divisible by 3 are triggers.
  std::array<Collider2D*, 64> buffer{};
  // Takes in the balls at x = 0 with y = 0, 1, 2 and 3. Those at 0 and 3 are triggers, which
  // leaves two solid ones.
  int32_t withTriggers = Physics2D::OverlapAreaAll({-0.5f, -0.5f}, {0.5f, 3.5f}, buffer);
  Physics2D::SetQueriesHitTriggers(false);
  int32_t solidOnly = Physics2D::OverlapAreaAll({-0.5f, -0.5f}, {0.5f, 3.5f}, buffer);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(withTriggers, 4);
  EXPECT_EQ(solidOnly, 2);
}

TEST_F(Queries, CircleCastHitsNearestFirst) {
  // Along y = 0.1 from the left: balls at x = -6 .. 6 in that row, surfaces 0.25 + 0.2 from the line centre.
  std::array<RaycastHit2D, 4> hits{};
  int32_t n = Physics2D::CircleCastAll({-9, 0.1f}, 0.2f, {1, 0}, 5.0f, hits);
  ASSERT_EQ(n, 3);  // balls at x = -6, -5, -4 (the one at -4 is reached at 4.55 of 5)
  // At contact the centres are 0.45 apart and the line passes 0.1 off the ball's centre, so the
  // circle stops about 0.44 short of the ball's x. The first hit is thus near 3 - 0.44 = 2.56.
  float reach = std::sqrt(0.45f * 0.45f - 0.1f * 0.1f);
  EXPECT_NEAR(hits[0].distance, 3 - reach, 0.02f);
  EXPECT_NEAR(hits[1].distance, 4 - reach, 0.02f);
  EXPECT_LT(hits[0].distance, hits[1].distance);
  EXPECT_LT(hits[1].distance, hits[2].distance);
  EXPECT_EQ(hits[0].collider->GetTransform().Position().x, -6);
  EXPECT_LT(hits[0].normal.x, 0) << "the normal faces the cast";
  EXPECT_NEAR(hits[0].centroid.x, -9 + hits[0].distance, 1e-4f);

  // The direction is not of unit length here, and still the same ball comes first.
  RaycastHit2D first = Physics2D::CircleCast({-9, 0.1f}, 0.2f, {2, 0}, 5.0f);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.collider, hits[0].collider);
  EXPECT_FALSE(Physics2D::CircleCast({-9, 0.1f}, 0.2f, {-1, 0}, 5.0f));
  EXPECT_FALSE(Physics2D::CircleCast({-9, 0.1f}, 0.2f, {1, 0}, 5.0f, 1 << 20)) << "layer mask";
  Physics2D::SetQueriesHitTriggers(false);
  const int32_t solidOnly = Physics2D::CircleCastAll({-9, 0.1f}, 0.2f, {1, 0}, 5.0f, hits);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(solidOnly, 0) << "the row cast along is of triggers";

  // The ball at (0, 1) is also in the way, but the one the cast starts in has to win.
  RaycastHit2D inside = Physics2D::CircleCast({0, 0}, 0.1f, {0, 1}, 2.0f);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.distance, 0) << "a cast that starts inside hits at once";
  EXPECT_EQ(inside.collider->GetTransform().Position().y, 0);
}

TEST(QueriesOfShapes, CollidersOfEveryKindAreFound) {
  Driver d(OneStepPerFrame());
  auto place = [](const char* name, Vector2 at, float deg) {
    auto* g = GameObject::Create(name);
    g->GetTransform().SetPosition({at.x, at.y, 0});
    g->GetTransform().SetRotationZ(deg);
    return g;
  };
  auto* box = place("Box", {0, 0}, 45)->AddComponent<BoxCollider2D>();
  box->SetSize({2, 0.5f});
  auto* capsule = place("Capsule", {5, 0}, 0)->AddComponent<CapsuleCollider2D>();
  capsule->SetSize({0.5f, 3});
  auto* edge = place("Edge", {0, 5}, 0)->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-2, 0}, {0, 1}, {2, 0}});
  d.Step(1);
  // The turned box reaches (0.6, 0.6) on its long diagonal but not (0.6, -0.6).
  EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0.6f}, 0.05f), box);
  // This point is about 0.85 from the centre, as the one before, but across the box, where it
  // reaches only 0.25.
  EXPECT_EQ(Physics2D::OverlapCircle({0.6f, -0.6f}, 0.05f), nullptr);
  EXPECT_EQ(Physics2D::OverlapCircle({5, 1.4f}, 0.05f), capsule);
  // The end's arc is centred on (5, 1.25) with radius 0.25. The point is about 0.31 from there, a
  // gap of 0.06 that the 0.05 circle does not close; a square corner would have been hit.
  EXPECT_EQ(Physics2D::OverlapCircle({5.22f, 1.47f}, 0.05f), nullptr) << "outside the round end";
  EXPECT_EQ(Physics2D::OverlapCircle({1, 5.5f}, 0.05f), edge);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 5.5f}, 0.05f), nullptr) << "an edge chain has no inside";
  EXPECT_TRUE(box->OverlapPoint({-0.6f, -0.6f}));
  Bounds b = capsule->Bounds();
  EXPECT_NEAR(b.extents.x, 0.25f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
}

// Queries between steps find a trigger where it is now, however it got there: placed by its body,
// by its transform and a sync, carried by a step, or its shape changed.
TEST(QueriesOfTriggers, FindATriggerWhereverItWentSinceTheLastQuery) {
  Driver d(OneStepPerFrame());
  GameObject* aura = Ball("Aura", {0, 0}, 0.5f, true, RigidbodyType2D::Kinematic, 9);
  auto* body = aura->GetComponent<Rigidbody2D>();
  auto* collider = aura->GetComponent<CircleCollider2D>();
  d.Step(1);
  // Layer 9 holds only the aura, so a hit can be nothing else.
  const auto foundAt = [](Vector2 p) { return Physics2D::OverlapCircle(p, 0.1f, 1 << 9) != nullptr; };
  EXPECT_TRUE(foundAt({0, 0}));
  // No step or sync follows, so the query itself must see the body's new place.
  body->SetPosition({5, 0});
  EXPECT_TRUE(foundAt({5, 0}));
  EXPECT_FALSE(foundAt({0, 0}));
  aura->GetTransform().SetPosition({-5, 0, 0});
  Physics2D::SyncTransforms();
  EXPECT_TRUE(foundAt({-5, 0}));
  body->SetVelocity({50, 0});  // a unit a step
  d.Step(1);
  EXPECT_TRUE(foundAt({-4, 0}));
  EXPECT_FALSE(foundAt({-5, 0}));
  body->SetVelocity({});
  collider->SetRadius(2);
  // The point is 1.8 from the centre at (-4, 0): inside the new radius of 2, outside the old 0.5.
  EXPECT_TRUE(foundAt({-2.2f, 0}));
  collider->SetOffset({0, 1});
  EXPECT_TRUE(foundAt({-4, 2.5f}));
  body->SetRotation(90);  // the offset turns with the body: to the left of it
  // The offset (0, 1) turned by 90 degrees is (-1, 0), so the circle is now centred on (-5, 0) and
  // reaches x = -7.
  EXPECT_TRUE(foundAt({-6.5f, 0}));
  EXPECT_FALSE(foundAt({-4, 2.5f}));
}
