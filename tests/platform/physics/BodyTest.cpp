#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "tests/common/CountingAllocator.h"
#include "tests/platform/physics/PhysicsTestKit.h"

using namespace Engine;
using namespace Physics;
using namespace PhysicsTestKit;

namespace {

struct Inert : Component {};

// Each fixed step: an optional push, then a move by position at a wanted velocity, the way the
// character controller drives its body.
struct Controller : Component {
  Vector2 movement;
  Vector2 push;
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    if (push.SqrMagnitude() > 0) rb->AddForce(push);
    rb->MovePosition(rb->Position() + movement * Time::fixedDeltaTime());
  }
};

}  // namespace

TEST(Bodies, MovePositionArrivesAndWritesTheTransform) {
  Driver d(OneStepPerFrame());
  GameObject* g = Ball("Runner", {0, 0}, 0.3f);
  g->AddComponent<Controller>()->movement = {5, -2.5f};
  d.Step(10);
  Vector3 p = g->GetTransform().Position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, -0.5f, 1e-4f);
  EXPECT_NEAR(g->GetComponent<Rigidbody2D>()->Velocity().x, 0, 1e-5f) << "the move leaves no velocity behind";

  // A far jump cannot be carried by one step: it teleports.
  g->GetComponent<Controller>()->SetEnabled(false);
  g->GetComponent<Rigidbody2D>()->MovePosition({40, 40});
  d.Step(1);
  EXPECT_NEAR(g->GetTransform().Position().x, 40, 1e-4f);
}

TEST(Bodies, MovePositionRespectsWalls) {
  Driver d(OneStepPerFrame());
  GameObject* g = Ball("Runner", {0, 0}, 0.5f);
  g->AddComponent<Controller>()->movement = {4, 1};
  GameObject* wall = GameObject::Create("Wall");
  wall->GetTransform().SetPosition({2.5f, 0, 0});
  wall->AddComponent<BoxCollider2D>()->SetSize({1, 20});
  d.Step(50);
  Vector3 p = g->GetTransform().Position();
  EXPECT_NEAR(p.x, 1.5f, 0.02f) << "stopped at the wall";
  EXPECT_GT(p.y, 0.9f) << "slides along it";
}

TEST(Bodies, ForcesPushOnTopOfTheMoveAndFadeWithDrag) {
  Driver d(OneStepPerFrame());
  GameObject* g = Ball("Hit", {0, 0}, 0.3f);
  auto* rb = g->GetComponent<Rigidbody2D>();
  rb->SetDrag(5);
  auto* ctrl = g->AddComponent<Controller>();
  ctrl->push = {50, 0};
  d.Step(5);
  ctrl->push = {};
  float pushedTo = g->GetTransform().Position().x;
  EXPECT_GT(pushedTo, 0.2f) << "a body that is moved to where it stands still gets knocked back";
  d.Step(100);
  float restedAt = g->GetTransform().Position().x;
  EXPECT_GT(restedAt, pushedTo);
  EXPECT_NEAR(rb->Velocity().x, 0, 1e-3f) << "drag ends the push";
  d.Step(10);
  EXPECT_NEAR(g->GetTransform().Position().x, restedAt, 1e-4f);
}

TEST(Bodies, FastSolidBodiesStillStopAtAThinWall) {
  // Box2D's time-of-impact pass is left out while no solid body moves far enough in a step to
  // pass through a wall unseen: not for a crowd at walking pace, nor for fast sensors.
  Driver d(OneStepPerFrame());
  GameObject* wall = GameObject::Create("Wall");
  wall->GetTransform().SetPosition({3, 0, 0});
  wall->AddComponent<EdgeCollider2D>()->SetPoints({{0, -5}, {0, 5}});
  for (int i = 0; i < 3; ++i)
    Ball("Walker", {0, 2.0f + static_cast<float>(i)}, 0.5f)
        ->GetComponent<Rigidbody2D>()
        ->SetVelocity({2.5f, 0});
  Ball("Shot", {0, -2}, 0.1f, true)->GetComponent<Rigidbody2D>()->SetVelocity({80, 0});
  d.Step(2);
  EXPECT_FALSE(PhysicsWorld::Get()->Box2D().GetContinuousPhysics());

  // A small solid body at 1.6 units a step reaches the wall between two steps.
  GameObject* fast = Ball("Fast", {0, -4}, 0.1f);
  auto* recorder = fast->AddComponent<Recorder>();
  fast->GetComponent<Rigidbody2D>()->SetVelocity({80, 0});
  d.Step(3);
  EXPECT_LT(fast->GetTransform().Position().x, 3.0f) << "stopped on its own side";
  EXPECT_EQ(recorder->Count("CollisionEnter Wall"), 1);
}

TEST(Bodies, KinematicBodiesAreNotPushed) {
  Driver d(OneStepPerFrame());
  GameObject* rock = Ball("Rock", {0, 0}, 0.5f, false, RigidbodyType2D::Kinematic);
  GameObject* ball = Ball("Ball", {-3, 0}, 0.5f);
  ball->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
  d.Step(40);
  EXPECT_NEAR(rock->GetTransform().Position().x, 0, 1e-3f);
  EXPECT_LT(ball->GetTransform().Position().x, -0.9f);

  // A moving kinematic body pushes the dynamic one out of its way.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({});
  ball->GetComponent<Rigidbody2D>()->SetPosition({1.2f, 0});
  rock->GetComponent<Rigidbody2D>()->SetVelocity({2, 0});
  d.Step(25);
  EXPECT_NEAR(rock->GetTransform().Position().x, 1.0f, 1e-3f);
  EXPECT_GT(ball->GetTransform().Position().x, 1.95f);
}

TEST(Bodies, FollowTheirTransformAndScale) {
  Driver d(OneStepPerFrame());
  GameObject* g = Ball("Moved", {0, 0}, 0.5f);
  d.Step(1);
  g->GetTransform().SetPosition({10, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr) << "queries see the last step";
  Physics2D::SyncTransforms();
  EXPECT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);
  g->GetTransform().SetPosition({20, 0, 0});
  d.Step(1);
  EXPECT_NE(Physics2D::OverlapPoint({20, 0}), nullptr);
  EXPECT_NEAR(g->GetComponent<Rigidbody2D>()->Position().x, 20, 1e-5f);

  g->GetTransform().SetLocalScale({2, 2, 1});
  d.Step(1);
  EXPECT_NE(Physics2D::OverlapPoint({20.9f, 0}), nullptr) << "radius 0.5 scaled by 2";
  EXPECT_NEAR(g->GetComponent<Collider2D>()->Bounds().extents.x, 1.0f, 1e-5f);

  // A collider on a child rides on the parent's body, placed and turned with it.
  GameObject* arm = GameObject::Create("Arm", &g->GetTransform());
  arm->GetTransform().SetLocalPosition({1, 0, 0});
  arm->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  arm->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});  // 0.4 x 0.5 x 2 = 0.4 in the world
  EXPECT_EQ(arm->GetComponent<Collider2D>()->AttachedRigidbody(), g->GetComponent<Rigidbody2D>());
  d.Step(1);
  EXPECT_EQ(Physics2D::OverlapPoint({22.15f, 0}), arm->GetComponent<Collider2D>());
  g->GetTransform().SetRotationZ(90);
  d.Step(1);
  EXPECT_EQ(Physics2D::OverlapPoint({20, 2.1f}), arm->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({22.15f, 0}), nullptr);
}

// The sync reads only the transforms that code changed: it must still hear of every change
// after the world's list of bodies grew and moved its entries, and through a new parent.
TEST(Bodies, FollowCodeMovesAfterOtherBodiesComeAndGo) {
  Driver d(OneStepPerFrame());
  GameObject* first = Ball("First", {0, 0}, 0.5f);
  d.Step(1);
  std::vector<GameObject*> crowd;
  crowd.reserve(40);
  for (int i = 0; i < 40; ++i) crowd.push_back(Ball("Crowd", {3.0f * static_cast<float>(i), 50}, 0.5f));
  GameObject* last = crowd.back();
  d.Step(1);
  Destroy(crowd[0]);  // the last body takes its place in the world's list
  d.Step(1);
  GameObject* parent = GameObject::Create("Parent");
  parent->GetTransform().SetPosition({100, 0, 0});
  GameObject* adopted = crowd[1];

  first->GetTransform().SetLocalPosition({-10, -10, 0});
  last->GetTransform().SetPosition({-20, -10, 0});
  adopted->GetTransform().SetParent(&parent->GetTransform(), false);  // keeps (3, 50) as local
  d.Step(1);
  auto at = [](GameObject* g) { return g->GetComponent<Rigidbody2D>()->Position(); };
  EXPECT_NEAR(at(first).x, -10, 1e-4f);
  EXPECT_NEAR(at(last).x, -20, 1e-4f);
  EXPECT_NEAR(at(adopted).x, 103, 1e-4f);

  // Below a parent, a body follows the parent's moves too.
  parent->GetTransform().SetPosition({200, 0, 0});
  first->GetTransform().SetRotationZ(30);
  first->GetComponent<Rigidbody2D>()->SetFreezeRotation(false);
  d.Step(1);
  EXPECT_NEAR(at(adopted).x, 203, 1e-4f);
  EXPECT_NEAR(first->GetComponent<Rigidbody2D>()->Rotation(), 30, 1e-3f);
  adopted->GetTransform().SetParent(nullptr);
  parent->GetTransform().SetPosition({300, 0, 0});
  d.Step(1);
  EXPECT_NEAR(at(adopted).x, 203, 1e-4f) << "back at the root, the old parent's moves are not its own";
}

TEST(Bodies, DeactivationAndDestructionRemoveBodies) {
  Driver d(OneStepPerFrame());
  GameObject* g = Ball("Enemy", {0, 0}, 0.5f);
  d.Step(1);
  ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  g->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  d.Step(1);
  g->SetActive(true);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);

  // Without its body the collider stays, as a static one.
  g->GetComponent<Rigidbody2D>()->SetEnabled(false);
  Collider2D* c = Physics2D::OverlapPoint({0, 0});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->AttachedRigidbody(), nullptr);
  g->GetComponent<Rigidbody2D>()->SetEnabled(true);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0})->AttachedRigidbody(), nullptr);

  Destroy(g);
  d.Step(1);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(Bodies, PooledObjectsComeBackWithoutAllocating) {
  // A pooled enemy: a body with a collider of its own and one on a child, which the body adopts
  // when it comes back; something touching it, so that its pairs end and begin again. What the
  // engine itself allocates to switch an object is told by a twin without physics.
  Driver d(OneStepPerFrame());
  GameObject* enemy = Ball("Enemy", {0, 0}, 0.5f);
  auto* part = GameObject::Create("Part");
  part->GetTransform().SetParent(&enemy->GetTransform(), false);
  part->GetTransform().SetLocalPosition({0.6f, 0, 0});
  part->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Ball("Wall", {0.9f, 0}, 0.3f, false, RigidbodyType2D::Static);
  GameObject* crate = GameObject::Create("Crate");
  crate->AddComponent<Inert>();
  crate->AddComponent<Inert>();
  GameObject::Create("Lid")->GetTransform().SetParent(&crate->GetTransform(), false);
  crate->GetTransform().Children()[0]->GetGameObject().AddComponent<Inert>();
  auto cycle = [&](GameObject* g) {
    const int64_t before = TestCommon::allocations.load();
    g->SetActive(false);
    g->SetActive(true);
    return TestCommon::allocations.load() - before;
  };
  for (int i = 0; i < 3; ++i) {  // warm
    cycle(enemy);
    cycle(crate);
    d.Step(1);
  }
  ASSERT_EQ(Physics2D::OverlapPoint({0.6f, 0})->AttachedRigidbody(), enemy->GetComponent<Rigidbody2D>());
  EXPECT_EQ(cycle(enemy), cycle(crate));
  EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0})->AttachedRigidbody(), enemy->GetComponent<Rigidbody2D>())
      << "the child's collider rides on the body again";
}

// A pooled enemy lent again: its body is made where it was put away, then the spawn places it
// and turns its collider on. The collider is found where it was placed from then on, before any
// step, and never where it last stood (where a query of that frame would hit a ghost).
TEST(Bodies, AColliderTurnedOnAfterAPlacementIsThereBeforeTheStep) {
  Driver d(OneStepPerFrame());
  GameObject* enemy = Ball("Enemy", {0, 0}, 0.5f);
  GameObject* fallen = Ball("Fallen", {0.6f, 0}, 0.3f, false, RigidbodyType2D::Kinematic);
  auto* log = fallen->AddComponent<Recorder>();
  d.Step(2);
  auto* collider = enemy->GetComponent<Collider2D>();
  collider->SetEnabled(false);
  enemy->SetActive(false);
  d.Step(1);
  log->log.clear();
  for (Vector2 at : {Vector2{10, 0}, Vector2{-10, 4}}) {
    SCOPED_TRACE(at.x);
    enemy->SetActive(true);
    enemy->GetTransform().SetPosition({at.x, at.y, 0});
    collider->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "where the body was made";
    EXPECT_EQ(Physics2D::OverlapPoint(at), collider);
    EXPECT_FLOAT_EQ(enemy->GetComponent<Rigidbody2D>()->Position().x, at.x);
    d.Step(1);
    EXPECT_EQ(Physics2D::OverlapPoint(at), collider);
    collider->SetEnabled(false);
    enemy->SetActive(false);
    d.Step(1);
  }
  EXPECT_TRUE(log->log.empty()) << log->log.front().what;
}

TEST(Bodies, EachRuntimeHasItsOwnWorld) {
  {
    Driver d(OneStepPerFrame());
    Ball("Old", {0, 0}, 0.5f);
    Physics2D::IgnoreLayerCollision(3, 4);
    d.Step(1);
  }
  Driver d(OneStepPerFrame());
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  GameObject* g = Ball("New", {0, 0}, 0.5f);
  g->AddComponent<Controller>()->movement = {1, 0};
  d.Step(5);
  EXPECT_NEAR(g->GetTransform().Position().x, 0.1f, 1e-4f) << "the new world steps";
}

TEST(Bodies, BoxBoundsAreExact) {
  Driver d;
  auto* tile = GameObject::Create("Tile");
  tile->GetTransform().SetPosition({5, -2, 0});
  auto* box = tile->AddComponent<BoxCollider2D>();
  box->SetSize({30, 20});
  box->SetOffset({1, 1});
  Bounds b = box->Bounds();
  EXPECT_FLOAT_EQ(b.center.x, 6);
  EXPECT_FLOAT_EQ(b.center.y, -1);
  EXPECT_FLOAT_EQ(b.extents.x, 15);
  EXPECT_FLOAT_EQ(b.extents.y, 10);
  tile->GetTransform().SetRotationZ(90);
  b = box->Bounds();
  EXPECT_NEAR(b.extents.x, 10, 1e-4f);
  EXPECT_NEAR(b.extents.y, 15, 1e-4f);
}

TEST(Bodies, AColliderBuiltAtAScaleUndoneBeforeTheStepTakesTheScaleOfTheStep) {
  Driver d(OneStepPerFrame());
  GameObject* g = Ball("Grown", {0, 0}, 0.5f);
  d.Step(1);
  g->GetTransform().SetLocalScale({3, 3, 1});
  auto* box = g->AddComponent<BoxCollider2D>();  // built three times too large
  box->SetSize({1, 1});
  g->GetTransform().SetLocalScale({1, 1, 1});
  d.Step(1);
  EXPECT_EQ(Physics2D::OverlapPoint({1.2f, 0}), nullptr) << "not the box of scale 3";
}

TEST(Bodies, ACrowdMadeAmongOtherObjectsKeepsItsBodiesTogether) {
  // Each body is made among the allocations of its object, its components and more besides, as
  // a battle spawns them. Box2D hands them out of few runs of neighbouring blocks, in the order
  // they were made, rather than of a chunk among every 85 objects.
  Driver d;
  constexpr int COUNT = 2000;
  std::vector<std::unique_ptr<char[]>> others;
  for (int i = 0; i < COUNT; ++i) {
    Ball("Enemy", {static_cast<float>(i % 50), static_cast<float>(i / 50)}, 0.4f);
    others.push_back(std::make_unique<char[]>(1024));
  }
  std::vector<uintptr_t> bodies;  // in the order they were made: the world lists the newest first
  for (const b2Body* b = PhysicsWorld::Get()->Box2D().GetBodyList(); b != nullptr; b = b->GetNext())
    bodies.insert(bodies.begin(), reinterpret_cast<uintptr_t>(b));
  ASSERT_EQ(bodies.size(), size_t{COUNT});
  constexpr uintptr_t NEAR = 64 * 1024;
  int far = 0, back = 0;
  for (size_t i = 1; i < bodies.size(); ++i) {
    if (bodies[i] > bodies[i - 1] + NEAR || bodies[i] + NEAR < bodies[i - 1])
      ++far;
    else if (bodies[i] < bodies[i - 1])
      ++back;
  }
  EXPECT_LE(far, 8) << "runs apart";
  EXPECT_EQ(back, 0) << "steps back within a run";
}

TEST(Bodies, ACrowdsBlocksShareAFewLargePages) {
  // A packed crowd made among other objects: its bodies, fixtures, shapes and contacts (the
  // proxies are out of reach) sit in as few 2 MiB pages as their bytes need, so that the step's
  // random reads find them in a few huge pages rather than in hundreds of small ones.
  Driver d(OneStepPerFrame());
  constexpr int COUNT = 3000;
  std::vector<std::unique_ptr<char[]>> others;
  for (int i = 0; i < COUNT; ++i) {
    Ball("Enemy", {static_cast<float>(i % 60) * 0.7f, static_cast<float>(i / 60) * 0.7f}, 0.4f);
    others.push_back(std::make_unique<char[]>(1024));
  }
  d.Step(2);
  const b2World& world = PhysicsWorld::Get()->Box2D();
  ASSERT_GT(world.GetContactCount(), 2 * COUNT);
  std::set<uintptr_t> pages;
  size_t bytes = 0;
  auto add = [&](const void* p, size_t size) {
    pages.insert(reinterpret_cast<uintptr_t>(p) >> 21);
    bytes += size;
  };
  for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
    add(b, sizeof(b2Body));
    add(b->GetFixtureList(), sizeof(b2Fixture));
    add(b->GetFixtureList()->GetShape(), sizeof(b2CircleShape));
  }
  for (const b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) add(c, sizeof(b2Contact));
  EXPECT_LE(pages.size(), bytes / (size_t{2} << 20) + 3);
}

// A trigger's shapes weigh in the body's centre of mass and inertia as a Box2D sensor's would:
// set beside a plain Box2D body with the same fixtures, the trigger one of them.
TEST(Bodies, TriggerShapesWeighAsSensorsWould) {
  Driver d(OneStepPerFrame());
  GameObject* ship = Ball("Ship", {0, 0}, 0.5f);
  auto* rb = ship->GetComponent<Rigidbody2D>();
  rb->SetMass(3);
  rb->SetFreezeRotation(false);  // so that the inertia counts
  auto* hold = ship->AddComponent<BoxCollider2D>();
  hold->SetIsTrigger(true);
  hold->SetSize({1, 2});
  hold->SetOffset({1.5f, 0.5f});
  d.Step(1);

  b2World plain(b2Vec2(0, 0));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* twin = plain.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  b2PolygonShape box;
  box.SetAsBox(0.5f, 1, b2Vec2(1.5f, 0.5f), 0);
  b2FixtureDef solid;
  solid.shape = &circle;
  solid.density = 1;
  twin->CreateFixture(&solid);
  b2FixtureDef sensor = solid;
  sensor.shape = &box;
  sensor.isSensor = true;
  twin->CreateFixture(&sensor);
  b2MassData want;
  twin->GetMassData(&want);

  const b2Body* body = nullptr;
  for (const b2Body* b = PhysicsWorld::Get()->Box2D().GetBodyList(); b != nullptr; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) body = b;
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->GetMass(), 3);
  EXPECT_NEAR(body->GetLocalCenter().x, want.center.x, 1e-5f);
  EXPECT_NEAR(body->GetLocalCenter().y, want.center.y, 1e-5f);
  EXPECT_GT(body->GetLocalCenter().x, 0.5f) << "the trigger's box was weighed";
  EXPECT_NEAR(body->GetInertia(), want.I * 3 / want.mass, 1e-4f);

  // Without it, the circle alone.
  hold->SetEnabled(false);
  EXPECT_NEAR(body->GetLocalCenter().x, 0, 1e-6f);
  EXPECT_NEAR(body->GetInertia(), 0.5f * 3 * 0.25f, 1e-5f);
}

// A battle makes room before it starts for the most colliders it holds at once. Past the world's
// earlier peak, pooled bodies, static triggers and moves then come without growing a list; twins
// without physics grow the engine's own lists first.
TEST(Bodies, PreparedRoomTakesAPeakWithoutGrowing) {
  constexpr int COUNT = 300;
  for (const bool prepared : {false, true}) {
    Driver d(OneStepPerFrame());
    if (prepared) PhysicsWorld::Get()->Prepare(2 * COUNT + 2);
    // The battle's first ones, before its peak: each layer's list is started.
    Ball("FirstEnemy", {0, -5}, 0.3f);
    Ball("FirstFloor", {0, 10}, 0.5f, true, RigidbodyType2D::Static, 1);
    d.Step(1);
    // Made switched off, as a pool's instances wait.
    const auto held = [](Vector2 at, float radius, bool body, int32_t layer) {
      GameObject* g = GameObject::Create("Held");
      g->SetActive(false);
      g->SetLayer(layer);
      g->GetTransform().SetPosition({at.x, at.y, 0});
      if (body) g->AddComponent<Rigidbody2D>()->MovePosition({at.x, at.y + 0.1f});
      auto* c = g->AddComponent<CircleCollider2D>();
      c->SetRadius(radius);
      c->SetIsTrigger(!body);
      return g;
    };
    std::vector<GameObject*> physical, twins;
    for (int i = 0; i < COUNT; ++i) {
      const auto x = static_cast<float>(2 * i);
      physical.push_back(held({x, 0}, 0.3f, true, 0));
      physical.push_back(held({x, 5}, 0.5f, false, 1));
      for (int components : {2, 1}) {  // a body and its collider; a static collider
        twins.push_back(GameObject::Create("Twin"));
        twins.back()->SetActive(false);
        for (int c = 0; c < components; ++c) twins.back()->AddComponent<Inert>();
      }
    }
    // Each used once before, never all at once: what each keeps of its own is made.
    for (GameObject* g : physical) {
      g->SetActive(true);
      g->SetActive(false);
    }
    d.Step(1);
    const auto switchOn = [&](const std::vector<GameObject*>& objects) {
      const int64_t before = TestCommon::allocations.load();
      for (GameObject* g : objects) g->SetActive(true);
      d.Step(1);
      return TestCommon::allocations.load() - before;
    };
    // The twins grow the engine's own lists to the peak, and leave before it.
    switchOn(twins);
    for (GameObject* g : twins) g->SetActive(false);
    d.Step(1);
    const int64_t allocated = switchOn(physical);
    if (prepared)
      EXPECT_EQ(allocated, 0);
    else
      EXPECT_GT(allocated, 0) << "the fixture passes the world's lists";
  }
}
