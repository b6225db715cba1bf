#include "base/BoundsExtensions.h"

#include "platform/engine/Random.h"

namespace Ostrelvane::BoundsExtensions {

Engine::Vector3 RandomPointInBounds(const Engine::Bounds& bounds) noexcept {
  const Engine::Vector3 lo = bounds.Min();
  const Engine::Vector3 hi = bounds.Max();
  const float x = Engine::Random::Range(lo.x, hi.x);
  const float y = Engine::Random::Range(lo.y, hi.y);
  const float z = Engine::Random::Range(lo.z, hi.z);
  return {x, y, z};
}

}  // namespace Ostrelvane::BoundsExtensions
