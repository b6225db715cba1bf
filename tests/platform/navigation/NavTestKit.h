/*
 * Builds the small levels of the navigation tests and reads agents back from them. Ground only
 * makes the surface and sets its size: a test adds its blocks next and then builds the mesh
 * itself, so that the blocks are part of it. The objects are created through the engine, and the
 * helpers hand out plain pointers to them.
 */
#pragma once
#include <cmath>
#include <initializer_list>

#include "platform/engine/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider2D.h"

namespace NavTestKit {

// A box obstacle of the given area centred at (x, y).
inline Engine::GameObject* Block(const char* name, Engine::Vector2 at, Engine::Vector2 size,
                                 Navigation::NavArea area = Navigation::NavArea::NotWalkable) {
  auto* g = Engine::GameObject::Create(name);
  g->GetTransform().SetPosition({at.x, at.y, 0});
  g->AddComponent<Physics::BoxCollider2D>()->SetSize(size);
  // The collider gives the block its shape and the modifier its area. With the default area, an
  // agent limited to walkable ground has to go round it.
  g->AddComponent<Navigation::NavMeshModifier>()->SetArea(area);
  return g;
}

// A level of size x size ground centred on the origin.
inline Navigation::NavMeshSurface* Ground(Engine::Vector2 size) {
  auto* g = Engine::GameObject::Create("Level");
  auto* surface = g->AddComponent<Navigation::NavMeshSurface>();
  surface->SetSize(size);
  return surface;
}

inline int32_t Mask(std::initializer_list<Navigation::NavArea> areas) {
  int32_t m = 0;
  // One bit for each area, at the area's own number: areas 0 and 2 give 1 | 4 = 5. An empty list
  // gives 0.
  for (auto a : areas) m |= 1 << static_cast<int32_t>(a);
  return m;
}

// An agent of radius 0.4 on walkable ground at (x, y).
inline Navigation::NavMeshAgent* Walker(Engine::Vector2 at, float speed = 4) {
  auto* g = Engine::GameObject::Create("Walker");
  g->GetTransform().SetPosition({at.x, at.y, 0});
  auto* agent = g->AddComponent<Navigation::NavMeshAgent>();
  agent->SetSpeed(speed);
  agent->SetRadius(0.4f);
  agent->SetAreaMask(Mask({Navigation::NavArea::Walkable}));
  return agent;
}

inline Engine::Vector2 At(const Navigation::NavMeshAgent* a) {
  return a->GetTransform().Position();
}

// Takes half the box's size, where Block takes the whole: a block of {1, 10} is tested with {0.5f,
// 5}. A point exactly on the edge counts as outside.
inline bool InBox(Engine::Vector2 p, Engine::Vector2 centre, Engine::Vector2 half) {
  return std::fabs(p.x - centre.x) < half.x && std::fabs(p.y - centre.y) < half.y;
}

}  // namespace NavTestKit
