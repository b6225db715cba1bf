#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Physics {

class Collider2D;

// Orientation of a capsule's long axis before rotation.
enum class CapsuleDirection2D : int32_t { Vertical = 0, Horizontal = 1 };

// A hit of a cast: the collider, the point and normal of first touch, and how far the shape
// travelled (Distance, and Fraction of the asked distance; it stops short of the touch by at most
// about 0.01, Box2D's contact slop). A cast that starts inside a collider hits it at distance 0
// with the normal against the direction.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Engine::Vector2 point;
  Engine::Vector2 normal;
  Engine::Vector2 centroid;  // where the cast shape's centre was at the hit
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const noexcept { return collider != nullptr; }
};

// Bit masks over the 32 object layers (Engine::LayerNames).
namespace LayerMask {
inline constexpr int32_t ALL = -1;
// The mask of the named layers; unknown names add nothing.
[[nodiscard]] int32_t GetMask(std::initializer_list<std::string_view> layerNames);
[[nodiscard]] constexpr bool Contains(int32_t mask, int32_t layer) noexcept {
  return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(mask) >> layer) & 1u) != 0;
}
}  // namespace LayerMask

// The 2D physics world of the running game, seen through static calls: the layer collision
// matrix and the queries. The world itself steps after the FixedUpdate of every fixed step
// (none at time scale 0).
//
// Queries see the colliders as they stood at the last step (or the last SyncTransforms), fill
// the caller's buffer without allocating and return how many entries they wrote (at most its
// size; the rest is dropped). Only colliders on layers of the mask count; trigger colliders count
// unless QueriesHitTriggers is off. Queries may be called from any engine callback, including
// contact callbacks, but not from another thread.
class Physics2D {
 public:
  // Whether objects on two layers make contacts. Every pair collides by default. A change takes
  // effect at the next step: contacts between the two layers end (with their exits) or start
  // (with their enters).
  static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore = true);
  [[nodiscard]] static bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2);
  [[nodiscard]] static int32_t GetLayerCollisionMask(int32_t layer);
  static void SetLayerCollisionMask(int32_t layer, int32_t mask);

  [[nodiscard]] static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);

  // Pushes transform changes made since the last step to the simulation now.
  static void SyncTransforms();

  [[nodiscard]] static Collider2D* OverlapCircle(Engine::Vector2 point, float radius,
                                                 int32_t layerMask = LayerMask::ALL);
  static int32_t OverlapCircleAll(Engine::Vector2 point, float radius, std::span<Collider2D*> results,
                                  int32_t layerMask = LayerMask::ALL);
  // A box of size centred on point, turned by angle degrees.
  [[nodiscard]] static Collider2D* OverlapBox(Engine::Vector2 point, Engine::Vector2 size, float angle,
                                              int32_t layerMask = LayerMask::ALL);
  static int32_t OverlapBoxAll(Engine::Vector2 point, Engine::Vector2 size, float angle,
                               std::span<Collider2D*> results, int32_t layerMask = LayerMask::ALL);
  // A capsule of size (width, height) whose round ends lie on its long axis (direction), turned by
  // angle degrees.
  [[nodiscard]] static Collider2D* OverlapCapsule(Engine::Vector2 point, Engine::Vector2 size,
                                                  CapsuleDirection2D direction, float angle,
                                                  int32_t layerMask = LayerMask::ALL);
  static int32_t OverlapCapsuleAll(Engine::Vector2 point, Engine::Vector2 size, CapsuleDirection2D direction,
                                   float angle, std::span<Collider2D*> results,
                                   int32_t layerMask = LayerMask::ALL);
  // The axis-aligned rectangle between two corners.
  [[nodiscard]] static Collider2D* OverlapArea(Engine::Vector2 pointA, Engine::Vector2 pointB,
                                               int32_t layerMask = LayerMask::ALL);
  static int32_t OverlapAreaAll(Engine::Vector2 pointA, Engine::Vector2 pointB,
                                std::span<Collider2D*> results, int32_t layerMask = LayerMask::ALL);
  [[nodiscard]] static Collider2D* OverlapPoint(Engine::Vector2 point, int32_t layerMask = LayerMask::ALL);

  // Sweeps a circle from origin along direction (normalised here) over distance.
  [[nodiscard]] static RaycastHit2D CircleCast(Engine::Vector2 origin, float radius,
                                               Engine::Vector2 direction, float distance,
                                               int32_t layerMask = LayerMask::ALL);
  // Every collider the sweep touches, nearest first.
  static int32_t CircleCastAll(Engine::Vector2 origin, float radius, Engine::Vector2 direction,
                               float distance, std::span<RaycastHit2D> results,
                               int32_t layerMask = LayerMask::ALL);
};

}  // namespace Physics
