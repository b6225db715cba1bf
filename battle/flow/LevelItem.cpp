/*
 * Ties the parts placed in a level template to the battle's managers. LevelItem::Initialize has to
 * run first: it sorts the area triggers into their layer, gives tiles and props their managers and
 * builds the navigation mesh. After that the tiles move themselves on trigger exits, while the
 * props call back through UpdateSurface to have the mesh redone. The intro takes two calls in
 * order, SetLevelDirector to store the battle's start and PlayLevelDirector to set it off.
 */
#include "battle/flow/LevelItem.h"

#include <cmath>
#include <utility>

#include "battle/flow/DestructibleObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void GridReposition::Initialize(IPlayerManager* playerManager) {
  _playerManager = playerManager;
  if (!_gridCollider) _gridCollider = GetComponent<Physics::Collider2D>();
  if (const Physics::Collider2D* c = _gridCollider.Get()) {
    // Extents are half sizes, so four of them make two tile sizes: extents of 10 by 6 give a jump
    // of 40 by 24. The value is taken once here, so a collider resized later needs another
    // Initialize.
    const Engine::Vector3 e = c->Bounds().extents;
    _gridDistance = {4 * e.x, 4 * e.y};
  }
}

Engine::Vector2 GridReposition::GetGridSize() const {
  const Physics::Collider2D* c = _gridCollider.Get();
  if (c == nullptr) return {};
  const Engine::Vector3 e = c->Bounds().extents;
  return {2 * e.x, 2 * e.y};
}

Engine::Vector3 GridReposition::GetGridOffset() const {
  const Physics::Collider2D* c = _gridCollider.Get();
  return c != nullptr ? Engine::Vector3{c->Offset().x, c->Offset().y, 0} : Engine::Vector3{};
}

// Picks the jump from where the player stands relative to the tile's centre. With a tile at (0,
// 0), a player at (13, 4) and a jump of 40, x wins and the tile moves to (40, 0). On an exact tie
// between the axes the tile stays where it is.
void GridReposition::OnTriggerExit2D(Physics::Collider2D& other) {
  if (_playerManager == nullptr || !other.GetGameObject().CompareTag(TAG_CHEACK_AREA)) return;
  const Physics::Collider2D* c = _gridCollider.Get();
  if (c == nullptr) return;
  const Engine::Vector3 player = _playerManager->GetPlayerPosition();
  const Engine::Vector3 centre = c->Bounds().center;
  const float dx = player.x - centre.x;
  const float dy = player.y - centre.y;
  Engine::Vector3 move;
  if (std::abs(dx) > std::abs(dy))
    move.x = _gridDistance.x * (dx > 0 ? 1.0f : -1.0f);
  else if (std::abs(dy) > std::abs(dx))
    move.y = _gridDistance.y * (dy > 0 ? 1.0f : -1.0f);
  else
    return;
  GetTransform().SetPosition(GetTransform().Position() + move);
}

int32_t LevelItem::AreaLayer() {
  return Engine::LayerNames::NameToLayer(AREA_LAYER_NAME);
}

void LevelItem::Initialize(IPlayerManager* playerManager, IPoolManager* poolManager) {
  if (const int32_t area = AreaLayer(); area >= 0) {
    for (const Engine::Ref<GridReposition>& grid : _grids)
      if (GridReposition* g = grid.Get()) g->GetGameObject().SetLayer(area);
    for (const Engine::Ref<Physics::Collider2D>& bound : {_levelBound, _spawnBound})
      if (Physics::Collider2D* b = bound.Get()) b->GetGameObject().SetLayer(area);
  }
  for (const Engine::Ref<GridReposition>& grid : _grids)
    if (GridReposition* g = grid.Get()) g->Initialize(playerManager);
  for (const Engine::Ref<DestructibleObject>& prop : _destructibleObjects)
    if (DestructibleObject* p = prop.Get()) p->SetManager(poolManager, this);
  if (Navigation::NavMeshSurface* surface = _navMeshSurface.Get()) {
    _navMeshBuilt = surface->BuildNavMesh();
    if (!_navMeshBuilt)
      Engine::Log::Error("level", "the navigation mesh of '{}' could not be built", GetGameObject().Name());
  }
  if (Physics::Collider2D* bound = _levelBound.Get())
    _levelSpriteRenderer = bound->GetComponent<Render::SpriteRenderer>();
}

Engine::Transform* LevelItem::GetEntryPoint() const {
  Engine::GameObject* entry = _entry.Get();
  return entry != nullptr ? &entry->GetTransform() : nullptr;
}

Engine::Bounds LevelItem::GetLevelBound() const {
  // The loop stops after its first entry, usable or not: an empty first slot or a tile without a
  // collider leads to the level bound, not to the second tile.
  for (const Engine::Ref<GridReposition>& grid : _grids) {
    const GridReposition* g = grid.Get();
    if (g != nullptr && g->GetCollider() != nullptr) return g->GetCollider()->Bounds();
    break;
  }
  const Physics::Collider2D* bound = _levelBound.Get();
  return bound != nullptr ? bound->Bounds() : Engine::Bounds{};
}

Engine::Bounds LevelItem::GetSpawnBound() const {
  const Physics::Collider2D* bound = _spawnBound.Get();
  return bound != nullptr ? bound->Bounds() : Engine::Bounds{};
}

// The start is kept in one place, the director or this item, and PlayLevelDirector makes the same
// choice, so the director must not be assigned or removed between the two calls.
void LevelItem::SetLevelDirector(LevelManager* levelManager, std::function<void()> endDirecting) {
  if (LevelDirector* director = _levelDirection.Get())
    director->SetDirector(levelManager, std::move(endDirecting));
  else
    _startWithoutDirector = std::move(endDirecting);
}

void LevelItem::PlayLevelDirector() {
  if (LevelDirector* director = _levelDirection.Get()) {
    director->Play();
    return;
  }
  // Emptied before it runs, so a second call finds nothing to start, and a new start stored while
  // this one runs is not wiped afterwards.
  std::function<void()> start = std::exchange(_startWithoutDirector, nullptr);
  if (!start) return;
  Engine::Log::Warning("level", "'{}' has no intro: the battle starts at once", GetGameObject().Name());
  start();
}

void LevelItem::UpdateSurface() {
  Navigation::NavMeshSurface* surface = _navMeshSurface.Get();
  if (surface == nullptr) return;
  _navMeshBuilt = surface->UpdateNavMesh();
  if (!_navMeshBuilt)
    Engine::Log::Warning("level", "the navigation mesh of '{}' kept its old tiles: the update failed",
                         GetGameObject().Name());
}

Engine::Vector3 LevelItem::RandomFixedPosition() const {
  if (_fixedPosition.empty()) return {};
  // The size is passed as the upper end, which relies on the integer Range leaving that end out;
  // the empty list has already returned the origin.
  return _fixedPosition[static_cast<size_t>(
      Engine::Random::Range(0, static_cast<int32_t>(_fixedPosition.size())))];
}

// References whose object is gone are skipped, so callers may use the pointers without a null
// check.
std::vector<DestructibleObject*> LevelItem::destructibleObjects() const {
  std::vector<DestructibleObject*> props;
  for (const Engine::Ref<DestructibleObject>& prop : _destructibleObjects)
    if (DestructibleObject* p = prop.Get()) props.push_back(p);
  return props;
}

}  // namespace Ostrelvane
