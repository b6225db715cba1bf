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

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double P95(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() * 95 / 100];
}

template <typename Fn>
double Micros(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The scene in plain Box2D.
class PlainScene {
 public:
  explicit PlainScene(const SceneLayout& layout) : _world(b2Vec2(0, 0)) {
    b2CircleShape enemyShape;
    enemyShape.m_radius = 0.4f;
    for (b2Vec2 p : layout.enemies) _enemies.push_back(Body(p, enemyShape, false));
    b2CircleShape shotShape;
    shotShape.m_radius = 0.2f;
    for (size_t i = 0; i < layout.shots.size(); ++i) {
      _shots.push_back(Body(layout.shots[i], shotShape, true));
      _shots.back()->SetLinearVelocity(layout.shotVelocities[i]);
    }
    b2CircleShape playerShape;
    playerShape.m_radius = 0.5f;
    _player = Body(b2Vec2(0, 0), playerShape, false);
  }
  void Prepare() {
    for (b2Body* b : _enemies) b->SetLinearVelocity(Steer(b->GetPosition()));
    for (b2Body* b : _shots)
      if (b->GetPosition().Length() > 45) b->SetTransform(b2Vec2(0, 0), 0);
    _player->SetLinearVelocity(b2Vec2(0, 0));
  }
  void Step() { _world.Step(DT, 8, 3); }
  [[nodiscard]] int Contacts() { return _world.GetContactCount(); }

 private:
  b2Body* Body(b2Vec2 at, const b2CircleShape& shape, bool sensor) {
    b2BodyDef d;
    d.type = b2_dynamicBody;
    d.fixedRotation = true;
    d.allowSleep = false;
    d.position = at;
    b2Body* b = _world.CreateBody(&d);
    b2FixtureDef f;
    f.shape = &shape;
    f.density = 1;
    f.friction = 0;  // as the layer's colliders
    f.isSensor = sensor;
    b->CreateFixture(&f);
    return b;
  }
  b2World _world;
  std::vector<b2Body*> _enemies, _shots;
  b2Body* _player;
};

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

// The scene as the game builds it: objects with bodies, colliders and components.
class LayerScene {
 public:
  explicit LayerScene(const SceneLayout& layout) {
    for (b2Vec2 p : layout.enemies)
      _enemies.push_back(Spawn("Enemy", p, 0.4f, false, 11)->GetComponent<Physics::Rigidbody2D>());
    for (size_t i = 0; i < layout.shots.size(); ++i) {
      auto* rb = Spawn("Shot", layout.shots[i], 0.2f, true, 13)->GetComponent<Physics::Rigidbody2D>();
      rb->SetVelocity({layout.shotVelocities[i].x, layout.shotVelocities[i].y});
      _shots.push_back(rb);
    }
    _player = Spawn("Player", b2Vec2(0, 0), 0.5f, false, 10)->GetComponent<Physics::Rigidbody2D>();
    _world = Physics::PhysicsWorld::Get();
  }
  void Prepare() {
    for (auto* rb : _enemies) {
      b2Vec2 v = Steer(b2Vec2(rb->Position().x, rb->Position().y));
      rb->SetVelocity({v.x, v.y});
    }
    for (auto* rb : _shots)
      if (rb->Position().Magnitude() > 45) rb->SetPosition({0, 0});
    _player->SetVelocity({0, 0});
  }
  // What the fixed step hook runs.
  void Step() { _world->Step(DT); }
  [[nodiscard]] int Contacts() { return _world->Box2D().GetContactCount(); }

 private:
  std::vector<Physics::Rigidbody2D*> _enemies, _shots;
  Physics::Rigidbody2D* _player;
  Physics::PhysicsWorld* _world;
};

// Both variants step the same scene side by side, alternating which goes first, so that the
// machine's load weighs on both alike. The benchmark's time is the layer's step.
void LayerAgainstPlain(benchmark::State& state) {
  SceneLayout layout(static_cast<int>(state.range(0)));
  Engine::Driver driver;
  PlainScene plain(layout);
  LayerScene layer(layout);
  for (int i = 0; i < WARM_UP_STEPS; ++i) {
    plain.Prepare();
    plain.Step();
    layer.Prepare();
    layer.Step();
  }
  g_callbacks = 0;
  std::vector<double> plainUs, layerUs;
  bool plainFirst = true;
  for (auto _ : state) {
    plain.Prepare();
    layer.Prepare();
    double p = 0, l = 0;
    if (plainFirst) {
      p = Micros([&] { plain.Step(); });
      l = Micros([&] { layer.Step(); });
    } else {
      l = Micros([&] { layer.Step(); });
      p = Micros([&] { plain.Step(); });
    }
    plainFirst = !plainFirst;
    plainUs.push_back(p);
    layerUs.push_back(l);
    state.SetIterationTime(l * 1e-6);
  }
  state.counters["plain_median_us"] = Median(plainUs);
  state.counters["layer_median_us"] = Median(layerUs);
  state.counters["ratio"] = Median(layerUs) / Median(plainUs);
  state.counters["plain_p95_us"] = P95(plainUs);
  state.counters["layer_p95_us"] = P95(layerUs);
  state.counters["contacts_plain"] = plain.Contacts();
  state.counters["contacts_layer"] = layer.Contacts();
  state.counters["callbacks_per_step"] = static_cast<double>(g_callbacks) / MEASURED_STEPS;
}

void OverlapCircle(benchmark::State& state) {
  Engine::Driver driver;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-40.f, 40.f);
  for (int i = 0; i < 1000; ++i) Spawn("Enemy", b2Vec2(u(rng), u(rng)), 0.4f, false, 11);
  Physics::PhysicsWorld::Get()->Step(DT);
  std::array<Physics::Collider2D*, 64> hits{};
  std::vector<Engine::Vector2> points;
  points.reserve(1024);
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

BENCHMARK(LayerAgainstPlain)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(MEASURED_STEPS)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlapCircle)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
