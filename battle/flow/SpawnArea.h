#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/engine/MathTypes.h"

namespace Render {
class Camera;
}

namespace Ostrelvane {

// Where a wave enemy enters: a point on the walkable navigation mesh, outside the camera's view,
// inside (or wrapped back into) the level's spawn bound, and not too close to the player. Made
// by the wave manager per battle; the camera must outlive it.
class SpawnArea {
 public:
  // Every area of the mesh.
  static constexpr int32_t WALKABLE_LAYER = -1;
  static constexpr int32_t MAX_TRIES = 20;

  SpawnArea(Engine::Bounds bounds, const Render::Camera* cam);

  // False (result: a point outside the view) when no position was found.
  [[nodiscard]] bool TryGetNavmeshSpawnPosition(Engine::Vector2 playerPos, float spawnDistance,
                                                Engine::Vector2& result) const;

  // What is left of a rectangle with another cut out: at most four strips, held in place so that
  // a spawn's search allocates nothing.
  struct Pieces {
    std::array<Engine::Rect, 4> rects{};
    size_t count = 0;
    void Add(const Engine::Rect& r) { rects[count++] = r; }
    [[nodiscard]] std::span<const Engine::Rect> Rects() const& { return {rects.data(), count}; }
    std::span<const Engine::Rect> Rects() const&& = delete;  // the strips would go with the temporary
  };

  // The pieces of the search, exposed for its tests.
  [[nodiscard]] static Engine::Rect BoundsToRect(const Engine::Bounds& bounds);
  [[nodiscard]] Engine::Rect GetCameraRect() const;
  [[nodiscard]] static Engine::Rect ExpandRect(const Engine::Rect& rect, float margin);
  [[nodiscard]] static Pieces SubtractRects(const Engine::Rect& outer, const Engine::Rect& inner);
  [[nodiscard]] static Engine::Vector2 ReflectToOppositeSide(Engine::Vector2 pos, const Engine::Rect& bounds);
  [[nodiscard]] static Engine::Vector2 PushOutsideCamera(Engine::Vector2 pos, const Engine::Rect& camRect);
  [[nodiscard]] static bool IsValid(Engine::Vector2 v);
  // A sample nearer to the player than 0.8 of the wanted distance is refused.
  [[nodiscard]] static bool IsFarEnough(Engine::Vector2 sample, Engine::Vector2 playerPos,
                                        float spawnDistance);

 private:
  Engine::Rect _bounds;
  const Render::Camera* _cam;
};

}  // namespace Ostrelvane
