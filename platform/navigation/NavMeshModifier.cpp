/*
 * Turns the active colliders found from a game object into build obstacles that share one area,
 * and is registered with the navigation world between enable and disable. The shapes are read anew
 * on each call, so they follow the colliders as they are now.
 */
#include "platform/navigation/NavMeshModifier.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/Collider2D.h"

namespace Navigation {

void NavMeshModifier::CollectObstacles(std::vector<NavMeshObstacle>& out) const {
  std::vector<Physics::Collider2D*> colliders;
  GetGameObject().GetComponentsInChildren(colliders);
  std::vector<Physics::WorldShape> shapes;
  for (const Physics::Collider2D* c : colliders) {
    if (!c->IsActiveAndEnabled()) continue;
    // The shapes are appended, and those of the last collider have had their points moved out.
    shapes.clear();
    c->AppendWorldShapes(shapes, 12);
    for (auto& s : shapes) out.push_back({std::move(s.points), s.segment, _area});
  }
}

// Bounds of the shapes before any growth by the agent radius, or nothing without points. The first
// point opens an empty box and the others stretch it: (1,2) then (4,0) gives x 1, y 0, width 3,
// height 2.
std::optional<Engine::Rect> NavMeshModifier::CurrentBounds() const {
  std::vector<NavMeshObstacle> obstacles;
  CollectObstacles(obstacles);
  std::optional<Engine::Rect> box;
  for (const auto& o : obstacles) {
    for (Engine::Vector2 p : o.points) {
      if (!box) {
        box = Engine::Rect{p.x, p.y, 0, 0};
        continue;
      }
      float x0 = std::min(box->XMin(), p.x), y0 = std::min(box->YMin(), p.y);
      float x1 = std::max(box->XMax(), p.x), y1 = std::max(box->YMax(), p.y);
      box = Engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  return box;
}

void NavMeshModifier::OnEnable() {
  if (auto* world = NavMeshWorld::Get()) world->AddModifier(*this);
}

void NavMeshModifier::OnDisable() {
  if (auto* world = NavMeshWorld::Get()) world->RemoveModifier(*this);
}

}  // namespace Navigation
