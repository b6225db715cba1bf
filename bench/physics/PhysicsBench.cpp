// The battle's physics step: enemies steered toward the player, colliding with each other, and
// projectile sensors flying outward, with every contact delivered to components, against plain
// Box2D running the same scene in the same program. Also a circle overlap query among 1,000
// bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int SHOTS = 500;
constexpr int WARM_UP_STEPS = 60;
constexpr int MEASURED_STEPS = 400;
constexpr float DT = 0.02f;

// Where everything starts: the same numbers for both variants.
struct SceneLayout {
  std::vector<b2Vec2> enemies, shots, shotVelocities;
  explicit SceneLayout(int enemyCount) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-40.f, 40.f);
    for (int i = 0; i < enemyCount; ++i) enemies.emplace_back(u(rng), u(rng));
    for (int i = 0; i < SHOTS; ++i) {
      shots.emplace_back(u(rng) * 0.2f, u(rng) * 0.2f);
      float a = static_cast<float>(i) * 0.37f;
      shotVelocities.emplace_back(8 * std::cos(a), 8 * std::sin(a));
    }
  }
};

b2Vec2 Steer(b2Vec2 p) {
  float l = p.Length();
  return l > 0.01f ? (-2.5f / l) * p : b2Vec2(0, 0);
}

void Report(benchmark::State& state, std::vector<double>& samples, int contacts, int64_t callbacks) {
  std::sort(samples.begin(), samples.end());
  state.counters["median_us"] = samples[samples.size() / 2];
  state.counters["p95_us"] = samples[samples.size() * 95 / 100];
  state.counters["contacts"] = contacts;
  state.counters["callbacks_per_step"] = static_cast<double>(callbacks) / MEASURED_STEPS;
}

void PlainBox2D(benchmark::State& state) {
  SceneLayout layout(static_cast<int>(state.range(0)));
  b2World world(b2Vec2(0, 0));
  std::vector<b2Body*> enemies, shots;
  b2CircleShape enemyShape;
  enemyShape.m_radius = 0.4f;
  for (b2Vec2 p : layout.enemies) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.allowSleep = false;
    d.position = p;
    b2Body* b = world.CreateBody(&d);
    b2FixtureDef f;
    f.shape = &enemyShape;
    f.density = 1;
    f.friction = 0;  // as the layer's colliders
    b->CreateFixture(&f);
    enemies.push_back(b);
  }
  b2CircleShape shotShape;
  shotShape.m_radius = 0.2f;
  for (size_t i = 0; i < layout.shots.size(); ++i) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.allowSleep = false;
    d.position = layout.shots[i];
    b2Body* b = world.CreateBody(&d);
    b2FixtureDef f;
    f.shape = &shotShape;
    f.isSensor = true;
    f.density = 1;
    f.friction = 0;
    b->CreateFixture(&f);
    b->SetLinearVelocity(layout.shotVelocities[i]);
    shots.push_back(b);
  }
  b2BodyDef pd;
  pd.type = b2_dynamicBody;
  pd.fixedRotation = true;
  pd.allowSleep = false;
  b2Body* player = world.CreateBody(&pd);
  b2CircleShape playerShape;
  playerShape.m_radius = 0.5f;
  b2FixtureDef pf;
  pf.shape = &playerShape;
  pf.density = 1;
  pf.friction = 0;
  player->CreateFixture(&pf);

  auto prepare = [&] {
    for (b2Body* b : enemies) b->SetLinearVelocity(Steer(b->GetPosition()));
    for (b2Body* b : shots)
      if (b->GetPosition().Length() > 45) b->SetTransform(b2Vec2(0, 0), 0);
    player->SetLinearVelocity(b2Vec2(0, 0));
  };
  for (int i = 0; i < WARM_UP_STEPS; ++i) {
    prepare();
    world.Step(DT, 8, 3);
  }
  std::vector<double> samples;
  for (auto _ : state) {
    prepare();
    auto t0 = std::chrono::steady_clock::now();
    world.Step(DT, 8, 3);
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e6);
  }
  Report(state, samples, world.GetContactCount(), 0);
}

int64_t g_callbacks = 0;

// What an enemy or a projectile of the battle does with its contacts, reduced to counting them.
struct ContactCounter : Engine::Component {
  void OnTriggerEnter2D(Physics::Collider2D&) override { ++g_callbacks; }
  void OnTriggerStay2D(Physics::Collider2D&) override { ++g_callbacks; }
  void OnTriggerExit2D(Physics::Collider2D&) override { ++g_callbacks; }
  void OnCollisionEnter2D(const Physics::Collision2D&) override { ++g_callbacks; }
  void OnCollisionStay2D(const Physics::Collision2D&) override { ++g_callbacks; }
  void OnCollisionExit2D(const Physics::Collision2D&) override { ++g_callbacks; }
};
// A component that takes no contacts, as most of a character's components.
struct Bystander : Engine::Component {};

Engine::GameObject* Spawn(const char* name, b2Vec2 at, float radius, bool trigger, int32_t layer) {
  auto* g = Engine::GameObject::Create(name);
  g->SetLayer(layer);
  g->GetTransform().SetPosition({at.x, at.y, 0});
  // The mass plain Box2D gives a circle of density 1, so that both variants move alike.
  g->AddComponent<Physics::Rigidbody2D>()->SetMass(b2_pi * radius * radius);
  auto* c = g->AddComponent<Physics::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(trigger);
  g->AddComponent<ContactCounter>();
  g->AddComponent<Bystander>();
  return g;
}

void Layer(benchmark::State& state) {
  SceneLayout layout(static_cast<int>(state.range(0)));
  Engine::Driver driver;
  std::vector<Physics::Rigidbody2D*> enemies, shots;
  for (b2Vec2 p : layout.enemies) enemies.push_back(Spawn("Enemy", p, 0.4f, false, 11)->GetComponent<Physics::Rigidbody2D>());
  for (size_t i = 0; i < layout.shots.size(); ++i) {
    auto* rb = Spawn("Shot", layout.shots[i], 0.2f, true, 13)->GetComponent<Physics::Rigidbody2D>();
    rb->SetVelocity({layout.shotVelocities[i].x, layout.shotVelocities[i].y});
    shots.push_back(rb);
  }
  auto* player = Spawn("Player", b2Vec2(0, 0), 0.5f, false, 10)->GetComponent<Physics::Rigidbody2D>();
  Physics::PhysicsWorld& world = *Physics::PhysicsWorld::Get();

  auto prepare = [&] {
    for (auto* rb : enemies) {
      b2Vec2 v = Steer(b2Vec2(rb->Position().x, rb->Position().y));
      rb->SetVelocity({v.x, v.y});
    }
    for (auto* rb : shots)
      if (rb->Position().Magnitude() > 45) rb->SetPosition({0, 0});
    player->SetVelocity({0, 0});
  };
  for (int i = 0; i < WARM_UP_STEPS; ++i) {
    prepare();
    world.Step(DT);
  }
  g_callbacks = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    prepare();
    auto t0 = std::chrono::steady_clock::now();
    world.Step(DT);
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e6);
  }
  Report(state, samples, world.Box2D().GetContactCount(), g_callbacks);
}

void OverlapCircle(benchmark::State& state) {
  Engine::Driver driver;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-40.f, 40.f);
  for (int i = 0; i < 1000; ++i) Spawn("Enemy", b2Vec2(u(rng), u(rng)), 0.4f, false, 11);
  Physics::PhysicsWorld::Get()->Step(DT);
  std::array<Physics::Collider2D*, 64> hits{};
  std::vector<Engine::Vector2> points;
  for (int i = 0; i < 1024; ++i) points.push_back({u(rng), u(rng)});
  size_t next = 0;
  int64_t found = 0;
  const int32_t mask = 1 << 11;
  for (auto _ : state) {
    found += Physics::Physics2D::OverlapCircleAll(points[next], 3.0f, hits, mask);
    next = (next + 1) & 1023;
  }
  state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(PlainBox2D)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(MEASURED_STEPS)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Layer)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(MEASURED_STEPS)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlapCircle)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
