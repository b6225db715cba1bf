#pragma once
#include "platform/engine/MathTypes.h"

namespace Ostrelvane::BoundsExtensions {

// A point drawn uniformly in the box, axis by axis (x, then y, then z) from Engine::Random; an
// axis of extent 0 gives the centre's coordinate.
[[nodiscard]] Engine::Vector3 RandomPointInBounds(const Engine::Bounds& bounds) noexcept;

}  // namespace Ostrelvane::BoundsExtensions
