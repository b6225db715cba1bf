#pragma once
#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace PhysicsTestKit {

// One fixed step per frame, so that frames and steps line up in the tests.
inline Engine::Driver::Options OneStepPerFrame() {
  Engine::Driver::Options o;
  o.frameSeconds = 0.02;
  return o;
}

inline uint64_t Steps() {
  return Physics::PhysicsWorld::Get()->StepCount();
}

// Writes every contact callback it gets as "<kind> <other object>", with the step it came in.
struct Recorder : Engine::Component {
  struct Entry {
    std::string what;
    uint64_t step;
  };
  std::vector<Entry> log;
  std::vector<Entry>* out = &log;  // point elsewhere to keep the log past the object's end
  void Add(const char* kind, const Physics::Collider2D& other) {
    out->push_back({std::string(kind) + " " + other.GetGameObject().Name(), Steps()});
  }
  void OnTriggerEnter2D(Physics::Collider2D& o) override { Add("TriggerEnter", o); }
  void OnTriggerStay2D(Physics::Collider2D& o) override { Add("TriggerStay", o); }
  void OnTriggerExit2D(Physics::Collider2D& o) override { Add("TriggerExit", o); }
  void OnCollisionEnter2D(const Physics::Collision2D& c) override { Add("CollisionEnter", c.Collider()); }
  void OnCollisionStay2D(const Physics::Collision2D& c) override { Add("CollisionStay", c.Collider()); }
  void OnCollisionExit2D(const Physics::Collision2D& c) override { Add("CollisionExit", c.Collider()); }

  [[nodiscard]] int Count(const std::string& what) const { return CountIn(*out, what); }
  static int CountIn(const std::vector<Entry>& entries, const std::string& what) {
    int n = 0;
    for (const auto& e : entries) n += e.what == what;
    return n;
  }
  [[nodiscard]] std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const auto& e : log)
      if (out.empty() || out.back() != e.what) out.push_back(e.what);
    return out;
  }
};

// A body with a circle collider at (x, y).
inline Engine::GameObject* Ball(const std::string& name, Engine::Vector2 at, float radius,
                                bool trigger = false,
                                Physics::RigidbodyType2D type = Physics::RigidbodyType2D::Dynamic,
                                int32_t layer = 0) {
  auto* g = Engine::GameObject::Create(name);
  g->SetLayer(layer);
  g->GetTransform().SetPosition({at.x, at.y, 0});
  if (type != Physics::RigidbodyType2D::Static) g->AddComponent<Physics::Rigidbody2D>()->SetBodyType(type);
  auto* c = g->AddComponent<Physics::CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(trigger);
  return g;
}

}  // namespace PhysicsTestKit
