/*
 * Builds small parent-child chains of transforms and checks that world values read back match the
 * local values behind them, however changes and reads are interleaved. Two methods are used:
 * comparing a long-lived chain with one newly built from the same locals, and comparing a
 * transform's world position with its parent's own point conversion. The helpers work on whatever
 * objects the test holds, so each test creates a Driver before it makes any. Exact comparison is
 * the norm; the reparenting test allows a tolerance where placements are converted between
 * parents.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"

using namespace Engine;

namespace {

struct Placement {
  Vector3 position;
  float rotation;
  Vector3 scale;
};

// root -> mid -> leaf, each with its own placement.
struct Chain {
  Transform* root;
  Transform* mid;
  Transform* leaf;
};

// Needs at least three placements, in root, mid, leaf order; further ones are ignored. Parents are
// linked at creation, before the local values are set, so no conversion between parents takes
// place.
Chain MakeChain(const std::vector<Placement>& p) {
  Transform* root = &GameObject::Create("Root")->GetTransform();
  Transform* mid = &GameObject::Create("Mid", root)->GetTransform();
  Transform* leaf = &GameObject::Create("Leaf", mid)->GetTransform();
  Transform* all[] = {root, mid, leaf};
  for (size_t i = 0; i < 3; ++i) {
    all[i]->SetLocalPosition(p[i].position);
    all[i]->SetLocalRotationZ(p[i].rotation);
    all[i]->SetLocalScale(p[i].scale);
  }
  return {root, mid, leaf};
}

// Reads just local values, so taking the copy asks for no world value of the chain under test
// before the comparison does.
std::vector<Placement> LocalsOf(const Chain& c) {
  std::vector<Placement> out;
  for (const Transform* t : {c.root, c.mid, c.leaf})
    out.push_back({t->LocalPosition(), t->LocalRotationZ(), t->LocalScale()});
  return out;
}

// Compares without tolerance, which works because both sides are expected to come from the same
// arithmetic on the same inputs. Plain float equality takes -0 and +0 as equal and would fail on
// NaN; SameBits covers those cases.
void ExpectSame(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  EXPECT_EQ(a.z, b.z) << what;
}

// Every world value of the leaf (and the mid) read after earlier reads must be exactly what a
// chain built fresh with the same local values gives: a kept value that an ancestor's change did
// not mark stale shows here.
void ExpectFresh(const Chain& c, const std::string& what) {
  // The new chain has had no world value read yet, so it has nothing old to hand back.
  const Chain fresh = MakeChain(LocalsOf(c));
  // The leaf is read before the mid, so it has to notice an ancestor's change by itself instead of
  // profiting from an earlier read of the mid.
  for (auto [kept, made] : {std::pair{c.leaf, fresh.leaf}, std::pair{c.mid, fresh.mid}}) {
    ExpectSame(kept->Position(), made->Position(), what + ": position");
    ExpectSame(kept->LossyScale(), made->LossyScale(), what + ": scale");
    EXPECT_EQ(kept->RotationZ(), made->RotationZ()) << what << ": rotation";
    ExpectSame(kept->TransformPoint({0.5f, -2, 1}), made->TransformPoint({0.5f, -2, 1}), what + ": point");
    ExpectSame(kept->InverseTransformPoint({3, 4, 0}), made->InverseTransformPoint({3, 4, 0}),
               what + ": inverse");
  }
  // The comparison chain is built anew for each call, so it is given up here rather than left to
  // pile up in the world.
  Destroy(&fresh.root->GetGameObject());
}

TEST(Transforms, WorldValuesFollowEveryChangeOfTheObjectAndItsAncestors) {
  Driver d;
  const Chain c = MakeChain(
      {{{10, -3, 0}, 30, {2, 2, 1}}, {{1, 0.5f, 0}, -45, {1, 0.5f, 1}}, {{0.25f, 2, 0}, 10, {3, 1, 1}}});
  // Besides checking the start, this reads the world values of leaf and mid, so the first change
  // below already meets values that were read before.
  ExpectFresh(c, "as made");
  // The changes run in list order on one chain and are not undone, so each starts from the state
  // the previous one left, with leaf and mid freshly read. Inserting or moving an entry alters the
  // starting point of those after it.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"root moved",
       [&] {
         c.root->SetLocalPosition({-4, 7, 0});
       }},
      {"root moved by the physics write-back", [&] { c.root->SetLocalXYUnflagged(3.5f, -1.25f); }},
      {"root turned", [&] { c.root->SetLocalRotationZ(200); }},
      {"root scaled",
       [&] {
         c.root->SetLocalScale({0.5f, 3, 1});
       }},
      {"mid placed in world space",
       [&] {
         // Sets a world position under a turned and scaled root, so the mid's local position has
         // to be derived through the root's current placement.
         c.mid->SetPosition({2, 2, 0});
       }},
      {"mid turned in world space", [&] { c.mid->SetRotationZ(75); }},
      // A world position set makes the world values at once: a later change above must still show.
      {"mid placed in world space, then the root turned",
       [&] {
         c.mid->SetPosition({-1, 3, 0});
         c.root->SetLocalRotationZ(45);
       }},
      {"leaf placed in world space while the root's change was not yet read",
       [&] {
         c.root->SetLocalPosition({6, -6, 0});
         // The leaf's local position must be worked out from the root position set one line
         // earlier. Using ancestors as they were at the last read would store a wrong local value.
         c.leaf->SetPosition({0.5f, 0.25f, 0});
       }},
      {"leaf moved",
       [&] {
         c.leaf->SetLocalPosition({-1, 0, 2});
       }},
      {"leaf turned", [&] { c.leaf->SetLocalRotation(Quaternion::AngleZ(-120)); }},
      {"root moved twice between reads",
       [&] {
         c.root->SetLocalPosition({1, 1, 0});
         c.root->SetLocalXYUnflagged(9, 9);
       }},
      // The mid takes the root's changes before the leaf is read: the leaf must still see them.
      {"root changed while only the mid was read",
       [&] {
         c.root->SetLocalPosition({-2, 5, 0});
         (void)c.mid->Position();
         // The mid has just been read and is current again, while the leaf has not been read since
         // the root moved. This second change must reach both.
         c.root->SetLocalRotationZ(-60);
         (void)c.mid->RotationZ();
       }},
      {"mid and root changed after the leaf was read",
       [&] {
         (void)c.leaf->Position();
         c.mid->SetLocalScale({2, 0.25f, 1});
         c.root->SetLocalXYUnflagged(-7, 0.5f);
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    ExpectFresh(c, what);
  }
}

TEST(Transforms, ReparentingKeepsWorldValuesCurrent) {
  Driver d;
  const Chain c =
      MakeChain({{{5, 5, 0}, 90, {2, 1, 1}}, {{1, 0, 0}, 0, {1, 1, 1}}, {{0, 1, 0}, 15, {1, 2, 1}}});
  Transform* other = &GameObject::Create("Other")->GetTransform();
  other->SetLocalPosition({-8, 0, 0});
  other->SetLocalRotationZ(-30);
  // These reads also make the leaf's world values before its ancestor changes parent, so the
  // reparenting has to replace them.
  const Vector3 before = c.leaf->Position();
  const float turnBefore = c.leaf->RotationZ();
  // With true, the mid's local placement is recomputed against the new parent. That conversion
  // rounds, hence the 1e-4 tolerance below.
  ASSERT_TRUE(c.mid->SetParent(other, true));
  EXPECT_NEAR(c.leaf->Position().x, before.x, 1e-4) << "world placement kept";
  EXPECT_NEAR(c.leaf->Position().y, before.y, 1e-4);
  EXPECT_NEAR(c.leaf->RotationZ(), turnBefore, 1e-4);
  other->SetLocalPosition({0, 6, 0});  // the new parent moves: the subtree follows
  const Vector3 moved = c.leaf->Position();
  // Other went from (-8, 0) to (0, 6) and has no parent, so its subtree shifts by (8, 6) whatever
  // its own rotation is.
  EXPECT_NEAR(moved.x - before.x, 8, 1e-4);
  EXPECT_NEAR(moved.y - before.y, 6, 1e-4);
  c.root->SetLocalPosition({100, 100, 0});  // the old parent no longer matters
  // Exact equality is right here: nothing above the leaf has changed since moved was read.
  EXPECT_EQ(c.leaf->Position().x, moved.x);
  ASSERT_TRUE(c.mid->SetParent(nullptr, false));  // local placement kept, now as world
  // Without a parent there is nothing to combine with, so world and local position must agree
  // exactly.
  EXPECT_EQ(c.mid->Position().x, c.mid->LocalPosition().x);
  const Vector3 p = c.leaf->TransformPoint({0.3f, -0.7f, 0});
  const Vector3 back = c.leaf->InverseTransformPoint(p);
  EXPECT_NEAR(back.x, 0.3f, 1e-4) << "the inverse undoes the transform";
  EXPECT_NEAR(back.y, -0.7f, 1e-4);
}

}  // namespace

namespace {

// Comparing bit patterns separates -0 from +0, which == does not, and lets a NaN match an
// identical NaN, which == refuses.
bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// Six decimals show a tiny value such as 1e-45 as zero, so the sign bit of x and y is appended as
// + or -. A z of -0 gets no such mark.
std::string Show(Vector3 v) {
  return "(" + std::to_string(v.x) + (std::signbit(v.x) ? "-" : "+") + ", " + std::to_string(v.y) +
         (std::signbit(v.y) ? "-" : "+") + ", " + std::to_string(v.z) + ")";
}

// Objects grouped under holders that place nothing (or nearly nothing: -0 is not +0) must get the
// same bits as the full walk through every level, signed zeros and non-finite values included,
// both ways: the world position read and a world position set.
TEST(Transforms, WorldValuesAreThoseOfTheLevelByLevelWalkToTheBit) {
  Driver d;
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each placement is given to both holder levels, so "moved" adds its offset twice and "turned
  // and scaled" mirrors twice. The two -0 entries equal zero under == but can change the sign of a
  // zero result.
  const std::vector<std::pair<std::string, Placement>> holders = {
      {"places nothing", {{0, 0, 0}, 0, {1, 1, 1}}},      {"at -0", {{-0.0f, 0, -0.0f}, 0, {1, 1, 1}}},
      {"turned by -0", {{0, 0, 0}, -0.0f, {1, 1, 1}}},    {"moved", {{0.1f, -7, 0}, 0, {1, 1, 1}}},
      {"turned and scaled", {{0, 0, 0}, 90, {1, -1, 1}}},
  };
  const std::vector<Placement> movers = {
      {{-1, 0, 0}, 0, {1, 1, 1}},  // a point at (1, 0) lands on 0
      {{0, 0, 0}, 0, {1, 1, 1}},
      {{3.5f, -2.25f, 0.5f}, 30, {2, 0.5f, 1}},
  };
  // The points include signed zeros, values near the smallest a float can hold, infinities and
  // NaN. 3e38 lies close to the float maximum of about 3.4e38, so the x scale of 2 in the third
  // mover overflows it.
  const std::vector<Vector3> points = {
      {0, 0, 0},         {-0.0f, -0.0f, -0.0f}, {-0.0f, 1, 0},  {1, -0.0f, 0}, {-0.0f, -2, 0}, {1, 0, 0},
      {-1, 0, 0},        {1e-45f, -1e-45f, 0},  {-3.25f, 7, 2}, {inf, 1, 0},   {1, -inf, 0},   {nan, 0, 0},
      {3e38f, 3e38f, 0},
  };
  for (const auto& [what, holder] : holders)
    for (const Placement& mover : movers) {
      Transform* top = &GameObject::Create("Top")->GetTransform();
      Transform* mid = &GameObject::Create("Holder", top)->GetTransform();
      Transform* move = &GameObject::Create("Mover", mid)->GetTransform();
      Transform* leaf = &GameObject::Create("Leaf", move)->GetTransform();
      for (Transform* h : {top, mid}) {
        h->SetLocalPosition(holder.position);
        h->SetLocalRotationZ(holder.rotation);
        h->SetLocalScale(holder.scale);
      }
      move->SetLocalPosition(mover.position);
      move->SetLocalRotationZ(mover.rotation);
      move->SetLocalScale(mover.scale);
      for (Vector3 p : points) {
        // Just the leaf changes from point to point; the levels above keep their values, so move's
        // conversion of p is the reference for all points.
        leaf->SetLocalPosition(p);
        EXPECT_TRUE(SameBits(leaf->Position(), move->TransformPoint(p)))
            << what << ", local " << Show(p) << ": " << Show(leaf->Position()) << " against "
            << Show(move->TransformPoint(p));
        // The opposite direction: a world position is set and the resulting local one compared. It
        // overwrites the leaf's local position, which the next round sets again.
        leaf->SetPosition(p);
        EXPECT_TRUE(SameBits(leaf->LocalPosition(), move->InverseTransformPoint(p)))
            << what << ", world " << Show(p) << ": " << Show(leaf->LocalPosition()) << " against "
            << Show(move->InverseTransformPoint(p));
      }
      Destroy(&top->GetGameObject());
    }
}

}  // namespace
