/*
 * Answers static navigation queries by passing them to the current NavMeshWorld, fetched anew on
 * each call. Without a world the cost setter does nothing and the other world queries return plain
 * defaults; the name lookup needs no world.
 */
#include "platform/navigation/NavMesh.h"

#include <array>

#include "platform/navigation/NavMeshWorld.h"

namespace Navigation {

int32_t NavMesh::GetAreaFromName(std::string_view name) {
  // The order must follow NavArea, as the index is the answer: "Jumpable" gives 2. The match is
  // exact, case included.
  static constexpr std::array<std::string_view, AREA_COUNT> NAMES = {"Walkable", "Not Walkable", "Jumpable",
                                                                     "Obstacle"};
  for (size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == name) return static_cast<int32_t>(i);
  return -1;
}

void NavMesh::SetAreaCost(int32_t area, float cost) {
  if (auto* world = NavMeshWorld::Get()) world->SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int32_t area) {
  auto* world = NavMeshWorld::Get();
  return world != nullptr ? world->AreaCost(area) : 1.0f;
}

bool NavMesh::SamplePosition(Engine::Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  auto* world = NavMeshWorld::Get();
  if (world == nullptr) {
    hit = {};
    return false;
  }
  return world->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::HasMesh() {
  auto* world = NavMeshWorld::Get();
  return world != nullptr && world->HasMesh();
}

}  // namespace Navigation
