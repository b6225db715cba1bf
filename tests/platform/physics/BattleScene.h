#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Physics {
class PhysicsWorld;
class Rigidbody2D;
}  // namespace Physics

// The battle's physics scene, built twice: through the layer (objects with bodies, colliders and
// components) and in plain Box2D. Enemies are steered toward the player at the centre and collide
// with each other, projectile sensors fly outward and wrap back; no friction, sleeping off. The
// benchmark times both; a test keeps their contact counts together.
namespace BattleScene {

constexpr int SHOTS = 500;
constexpr int WARM_UP_STEPS = 60;
constexpr int MEASURED_STEPS = 400;
constexpr float DT = 0.02f;
constexpr float PLAYER_DENSITY = 1000;  // the player is not pushed around by the crowd
constexpr int32_t ENEMY_LAYER = 11;
constexpr int32_t PLAYER_LAYER = 10;
constexpr int32_t SHOT_LAYER = 13;

// Where everything starts: the same numbers for both variants.
struct Layout {
  std::vector<b2Vec2> enemies, shots, shotVelocities;
  explicit Layout(int enemyCount);
};

class Plain {
 public:
  explicit Plain(const Layout& layout);
  // What game code does before each step: steer the enemies, wrap the shots.
  void Prepare();
  void Step();
  // The pairs that touch: what the game sees of the contacts.
  [[nodiscard]] int Contacts() const;
  // Box2D's own time for the last step, in milliseconds.
  [[nodiscard]] float Box2DStepMs() const { return _world.GetProfile().step; }

 private:
  b2Body* Body(b2Vec2 at, float radius, float density, bool sensor);
  b2World _world;
  std::vector<b2Body*> _enemies, _shots;
};

// What an enemy or a projectile of the battle does with its contacts, reduced to counting them.
struct ContactCounter : Engine::Component {
  static int64_t calls;
  void OnTriggerEnter2D(Physics::Collider2D&) override { ++calls; }
  void OnTriggerStay2D(Physics::Collider2D&) override { ++calls; }
  void OnTriggerExit2D(Physics::Collider2D&) override { ++calls; }
  void OnCollisionEnter2D(const Physics::Collision2D&) override { ++calls; }
  void OnCollisionStay2D(const Physics::Collision2D&) override { ++calls; }
  void OnCollisionExit2D(const Physics::Collision2D&) override { ++calls; }
};
// A component that takes no contacts, as most of a character's components.
struct Bystander : Engine::Component {};

// Needs a runtime (an Engine::Driver) for as long as it lives.
class Layer {
 public:
  explicit Layer(const Layout& layout);
  void Prepare();
  // What the fixed step hook runs.
  void Step();
  [[nodiscard]] int Contacts() const;
  // Box2D's own time within the last step, in milliseconds.
  [[nodiscard]] float Box2DStepMs() const;

 private:
  std::vector<Physics::Rigidbody2D*> _enemies, _shots;
  Physics::PhysicsWorld* _world;
};

}  // namespace BattleScene
