/*
 * Builds the same starting layout into two worlds, one of plain Box2D bodies and one of engine
 * objects, and drives both by the same rules. A Layout is drawn once and handed to both
 * constructors, which create enemies, then the player, then shots. After that each step needs
 * Prepare first, which sets velocities and wraps shots from the current positions, and then Step,
 * which moves the bodies. Contacts reads the state the last step left.
 */
#include "tests/platform/physics/BattleScene.h"

#include <cmath>
#include <random>

#include "platform/engine/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace BattleScene {
namespace {

constexpr float ENEMY_RADIUS = 0.4f;
constexpr float SHOT_RADIUS = 0.2f;
constexpr float PLAYER_RADIUS = 0.5f;
constexpr float WRAP_DISTANCE = 45;

// Gives a velocity of constant length 2.5 toward the origin: (3, 4) has length 5, so the factor is
// -0.5 and the result (-1.5, -2). Within 0.01 of the centre it is zero, which also avoids dividing
// by zero.
b2Vec2 Steer(b2Vec2 p) {
  float l = p.Length();
  return l > 0.01f ? (-2.5f / l) * p : b2Vec2(0, 0);
}

Physics::Rigidbody2D* Spawn(const char* name, b2Vec2 at, float radius, float density, bool trigger,
                            int32_t layer) {
  auto* g = Engine::GameObject::Create(name);
  // Set up inactive, as a template builds an object: the collider joins the world with its final
  // shape, so that the broad phase is built as the plain twin's.
  g->SetActive(false);
  g->SetLayer(layer);
  g->GetTransform().SetPosition({at.x, at.y, 0});
  // The mass Box2D gives the plain twin's circle, so that both move alike.
  auto* body = g->AddComponent<Physics::Rigidbody2D>();
  body->SetMass(density * b2_pi * radius * radius);
  auto* c = g->AddComponent<Physics::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(trigger);
  g->AddComponent<ContactCounter>();
  g->AddComponent<Bystander>();
  g->SetActive(true);
  return body;
}

}  // namespace

int64_t ContactCounter::calls = 0;

Layout::Layout(int enemyCount) {
  // The fixed seed repeats the layout from run to run. Enemies draw first, so the shots' places
  // depend on enemyCount too.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-40.f, 40.f);
  for (int i = 0; i < enemyCount; ++i) {
    float x = u(rng);  // in this order: argument evaluation order is unspecified
    enemies.emplace_back(x, u(rng));
  }
  for (int i = 0; i < SHOTS; ++i) {
    float x = u(rng);
    // Scaled from 40 to 8 units either side, so shots start inside the crowd.
    shots.emplace_back(x * 0.2f, u(rng) * 0.2f);
    float a = static_cast<float>(i) * 0.37f;
    shotVelocities.emplace_back(8 * std::cos(a), 8 * std::sin(a));
  }
}

Plain::Plain(const Layout& layout) : _world(b2Vec2(0, 0)) {
  for (b2Vec2 p : layout.enemies) _enemies.push_back(Body(p, ENEMY_RADIUS, 1, false));
  Body(b2Vec2(0, 0), PLAYER_RADIUS, PLAYER_DENSITY, false);
  for (size_t i = 0; i < layout.shots.size(); ++i) {
    _shots.push_back(Body(layout.shots[i], SHOT_RADIUS, 1, true));
    // Set only once: without gravity, damping or collision response, a sensor keeps this velocity.
    _shots.back()->SetLinearVelocity(layout.shotVelocities[i]);
  }
}

b2Body* Plain::Body(b2Vec2 at, float radius, float density, bool sensor) {
  b2BodyDef d;
  d.type = b2_dynamicBody;
  d.fixedRotation = true;
  d.allowSleep = false;
  d.position = at;
  b2Body* b = _world.CreateBody(&d);
  b2CircleShape shape;
  shape.m_radius = radius;
  b2FixtureDef f;
  f.shape = &shape;
  f.density = density;
  f.friction = 0;  // as the layer's colliders
  f.isSensor = sensor;
  // Box2D clones the shape and derives the body's mass from the density here, so the local shape
  // may go out of scope.
  b->CreateFixture(&f);
  return b;
}

void Plain::Prepare() {
  // Overwrites whatever velocity the last step's collisions left, so pushes don't build up.
  for (b2Body* b : _enemies) b->SetLinearVelocity(Steer(b->GetPosition()));
  for (b2Body* b : _shots)
    if (b->GetPosition().Length() > WRAP_DISTANCE) b->SetTransform(b2Vec2(0, 0), 0);
}

void Plain::Step() {
  _world.Step(DT, Physics::PhysicsWorld::VELOCITY_ITERATIONS, Physics::PhysicsWorld::POSITION_ITERATIONS);
}

Layer::Layer(const Layout& layout) {
  for (b2Vec2 p : layout.enemies) _enemies.push_back(Spawn("Enemy", p, ENEMY_RADIUS, 1, false, ENEMY_LAYER));
  // The player's body is not kept, as Prepare never steers it.
  Spawn("Player", b2Vec2(0, 0), PLAYER_RADIUS, PLAYER_DENSITY, false, PLAYER_LAYER);
  for (size_t i = 0; i < layout.shots.size(); ++i) {
    _shots.push_back(Spawn("Shot", layout.shots[i], SHOT_RADIUS, 1, true, SHOT_LAYER));
    _shots.back()->SetVelocity({layout.shotVelocities[i].x, layout.shotVelocities[i].y});
  }
  _world = Physics::PhysicsWorld::Get();
}

void Layer::Prepare() {
  for (auto* rb : _enemies) {
    b2Vec2 v = Steer(b2Vec2(rb->Position().x, rb->Position().y));
    rb->SetVelocity({v.x, v.y});
  }
  for (auto* rb : _shots)
    if (rb->Position().Magnitude() > WRAP_DISTANCE) rb->SetPosition({0, 0});
}

void Layer::Step() {
  _world->Step(DT);
}

namespace {
int Touching(const b2World& world) {
  int touching = 0;
  // Box2D also lists pairs whose bounding boxes merely overlap, so only those that really touch
  // are counted.
  for (const b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext())
    touching += c->IsTouching() ? 1 : 0;
  return touching;
}
}  // namespace

int Plain::Contacts() const {
  return Touching(_world);
}

// The layer's trigger pairs are its own, not Box2D's contacts.
int Layer::Contacts() const {
  return Touching(_world->Box2D()) + _world->TriggerPairCount();
}

float Layer::Box2DStepMs() const {
  return _world->Box2D().GetProfile().step;
}

}  // namespace BattleScene
