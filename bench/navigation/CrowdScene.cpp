/*
 * Scatters random rocks over a square field, builds a navigation mesh round them, then adds a
 * target on an oval track and agents that re-aim at it every frame. The random draws come in a
 * fixed order, rocks before agents, so one draw more shifts all that follow. Each rock exists
 * twice, as a collider for the mesh and as a Rock for Measure, and both must describe the same
 * shape.
 */
#include "bench/navigation/CrowdScene.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace Bench {
namespace {

using Engine::Vector2;
using Engine::Vector3;

// Circles the field's centre.
struct Orbit : Engine::Component {
  float radius = 30;
  float speed = 4;
  float angle = 0;
  void Update() override {
    // Speed over radius is the angle per second: 4 / 30 gives 0.133 rad, a lap in about 47 s. The
    // 0.6 flattens the circle, so the real speed swings between 2.4 and 4.
    angle += speed / radius * Engine::Time::deltaTime();
    GetTransform().SetPosition({radius * std::cos(angle), radius * std::sin(angle) * 0.6f, 0});
  }
};

// Heads for the target every frame.
struct Chase : Engine::Component {
  Engine::Ref<Engine::GameObject> target;
  Navigation::NavMeshAgent* agent = nullptr;
  void Update() override {
    if (auto* t = target.Get()) agent->SetDestination(t->GetTransform().Position());
  }
};

}  // namespace

bool CrowdScene::Rock::Contains(Vector2 p) const {
  Vector2 d = p - centre;
  if (round) return d.SqrMagnitude() < half.x * half.x;
  // Turning the offset by minus the rock's angle lets the box be tested along its own axes. With
  // half {3, 1} at 90 degrees, a point 2 above the centre becomes (2, 0) and is inside.
  float a = -angle * Engine::Mathf::DEG2RAD;
  float x = d.x * std::cos(a) - d.y * std::sin(a), y = d.x * std::sin(a) + d.y * std::cos(a);
  return std::fabs(x) < half.x && std::fabs(y) < half.y;
}

CrowdScene::CrowdScene(const Options& options) : _options(options) {
  using namespace Engine;
  float h = options.fieldSize * 0.5f;
  auto* level = GameObject::Create("Level");
  auto* surface = level->AddComponent<Navigation::NavMeshSurface>();
  surface->SetSize({options.fieldSize, options.fieldSize});

  for (int32_t i = 0; i < options.rocks; ++i) {
    Rock r;
    // The margin of 8 exceeds the longest half diagonal, about 4.3 for 3.5 x 2.5, so no rock
    // crosses the field's edge.
    r.centre = {Random::Range(-h + 8, h - 8), Random::Range(-h + 8, h - 8)};
    r.round = Random::Value() < 0.4f;
    r.half = {Random::Range(1.0f, 3.5f), Random::Range(0.6f, 2.5f)};
    r.angle = Random::Range(0.0f, 180.0f);
    auto* rock = GameObject::Create("Rock", &level->GetTransform());
    rock->GetTransform().SetPosition({r.centre.x, r.centre.y, 0});
    rock->GetTransform().SetRotationZ(r.angle);
    if (r.round) {
      rock->AddComponent<Physics::CircleCollider2D>()->SetRadius(r.half.x);
    } else {
      rock->AddComponent<Physics::BoxCollider2D>()->SetSize(r.half * 2);
    }
    rock->AddComponent<Navigation::NavMeshModifier>()->SetArea(Navigation::NavArea::NotWalkable);
    _rocks.push_back(r);
  }
  auto t0 = std::chrono::steady_clock::now();
  _built = surface->BuildNavMesh();
  _buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // Without a mesh the target stays null and no agents are made, so callers check Built() before
  // Target().
  if (!_built) return;

  _target = GameObject::Create("Target");
  auto* orbit = _target->AddComponent<Orbit>();
  orbit->radius = options.targetOrbit;
  orbit->speed = options.targetSpeed;

  const int32_t walkable = 1 << static_cast<int32_t>(Navigation::NavArea::Walkable);
  for (int32_t i = 0; i < options.agents; ++i) {
    Navigation::NavMeshHit hit;
    Vector3 at{Random::Range(-h, h), Random::Range(-h, h), 0};
    if (!Navigation::NavMesh::SamplePosition(at, hit, 3, walkable)) {
      // Undoes the loop's ++i, so a point with no walkable mesh near it is drawn again and the
      // full number of agents is made.
      --i;
      continue;
    }
    auto* g = GameObject::Create("Agent");
    g->GetTransform().SetPosition(hit.position);
    auto* agent = g->AddComponent<Navigation::NavMeshAgent>();
    agent->SetRadius(0.4f);
    agent->SetSpeed(Random::Range(3.0f, 4.5f));
    agent->SetAreaMask(walkable);
    agent->SetStoppingDistance(0.5f);
    agent->SetObstacleAvoidance(options.avoidance);
    auto* chase = g->AddComponent<Chase>();
    chase->target = _target;
    chase->agent = agent;
    _agents.push_back(agent);
  }
}

CrowdScene::Stats CrowdScene::Measure() const {
  Stats s;
  Vector2 target = _target != nullptr ? Vector2(_target->GetTransform().Position()) : Vector2{};
  double sum = 0;
  for (const auto* agent : _agents) {
    Vector2 p = agent->GetTransform().Position();
    ++s.agents;
    s.onMesh += agent->IsOnNavMesh();
    s.onField += Navigation::NavMeshWorld::OnSharedField(*agent);
    for (const Rock& r : _rocks)
      if (r.Contains(p)) {
        ++s.insideRocks;
        // Rocks may overlap; stopping at the first keeps an agent from being counted twice.
        break;
      }
    float d = (p - target).Magnitude();
    sum += d;
    s.near5 += d < 5;
  }
  s.meanDistance = s.agents > 0 ? static_cast<float>(sum / s.agents) : 0;
  return s;
}

}  // namespace Bench
