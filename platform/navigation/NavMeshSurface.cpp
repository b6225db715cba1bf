/*
 * Gathers ground outlines and obstacle shapes into one input and hands it to the shared
 * NavMeshWorld, for a full build or for changed regions only. A success stores each modifier's
 * current box, and the next update compares against those boxes to find what to rebuild. An update
 * with no earlier build to start from becomes a full one.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/engine/GameObject.h"
#include "platform/navigation/NavMeshModifier.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/Collider2D.h"

namespace Navigation {

NavMeshBuildInput NavMeshSurface::CollectInput() const {
  NavMeshBuildInput input;
  if (const Physics::Collider2D* ground = _walkableArea.Get()) {
    std::vector<Physics::WorldShape> shapes;
    ground->AppendWorldShapes(shapes, 32);
    // An edge chain comes as segments: joined, they are the outline.
    std::vector<Engine::Vector2> chain;
    for (auto& s : shapes) {
      if (!s.segment) {
        input.walkable.push_back(std::move(s.points));
        continue;
      }
      // The first segment gives both its ends, later ones only their far end: A-B, B-C becomes A,
      // B, C. This relies on segments arriving in order.
      if (chain.empty()) chain.push_back(s.points[0]);
      chain.push_back(s.points[1]);
    }
    if (chain.size() >= 3) input.walkable.push_back(std::move(chain));
  } else {
    Engine::Vector3 c = GetTransform().Position();
    Engine::Vector2 h = _size * 0.5f;
    input.walkable.push_back(
        {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
  }
  if (const NavMeshWorld* world = NavMeshWorld::Get())
    for (const NavMeshModifier* m : world->Modifiers()) m->CollectObstacles(input.obstacles);
  return input;
}

bool NavMeshSurface::BuildNavMesh() {
  NavMeshWorld* world = NavMeshWorld::Get();
  if (world == nullptr) return false;
  if (!world->Build(CollectInput(), _settings)) return false;
  _built = true;
  // The full build already reflects removed modifiers, so their pending regions are dropped.
  world->TakeRemovedRegions();
  for (NavMeshModifier* m : world->Modifiers()) m->SetBuiltBounds(m->CurrentBounds());
  return true;
}

bool NavMeshSurface::UpdateNavMesh() {
  NavMeshWorld* world = NavMeshWorld::Get();
  if (world == nullptr) return false;
  if (!_built || !world->HasMesh()) return BuildNavMesh();
  std::vector<Engine::Rect> regions = world->TakeRemovedRegions();
  for (NavMeshModifier* m : world->Modifiers()) {
    std::optional<Engine::Rect> now = m->CurrentBounds();
    if (now == m->BuiltBounds()) continue;
    // A moved modifier adds two regions: the old box to free its ground, the new one to block it.
    if (m->BuiltBounds()) regions.push_back(*m->BuiltBounds());
    if (now) regions.push_back(*now);
  }
  if (regions.empty()) return true;
  if (!world->Rebuild(CollectInput(), regions)) return false;
  for (NavMeshModifier* m : world->Modifiers()) m->SetBuiltBounds(m->CurrentBounds());
  return true;
}

void NavMeshSurface::RemoveData() {
  // A surface that built nothing must not clear the shared mesh.
  if (!_built) return;
  _built = false;
  if (NavMeshWorld* world = NavMeshWorld::Get()) world->Clear();
}

void NavMeshSurface::OnDisable() {
  RemoveData();
}

}  // namespace Navigation
