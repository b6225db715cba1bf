/*
 * Holds the longer quaternion arithmetic: building from Euler degrees, reading them back, turning
 * a vector and joining two rotations. The two conversions agree on one turning order, and the
 * formulas expect unit quaternions.
 */
#include "platform/engine/MathTypes.h"

namespace Engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z, then x, then y, as the engine's Euler convention.
  float cx = std::cos(xDeg * Mathf::DEG2RAD * 0.5f), sx = std::sin(xDeg * Mathf::DEG2RAD * 0.5f);
  float cy = std::cos(yDeg * Mathf::DEG2RAD * 0.5f), sy = std::sin(yDeg * Mathf::DEG2RAD * 0.5f);
  float cz = std::cos(zDeg * Mathf::DEG2RAD * 0.5f), sz = std::sin(zDeg * Mathf::DEG2RAD * 0.5f);
  Quaternion q;
  q.w = cy * cx * cz + sy * sx * sz;
  q.x = cy * sx * cz + sy * cx * sz;
  q.y = sy * cx * cz - cy * sx * sz;
  q.z = cy * cx * sz - sy * sx * cz;
  return q;
}

Vector3 Quaternion::EulerAngles() const {
  auto wrap = [](float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 once 360 is added, so it becomes 0
    // to keep the range half-open.
    return d >= 360.0f ? 0.0f : d;
  };
  float sinx = 2 * (w * x - y * z);
  float ex, ey, ez;
  // With x near 90 or -90 the y and z turns share an axis, so z is set to 0 and y carries both:
  // Euler(90, 30, 10) reads back as (90, 20, 0).
  if (std::fabs(sinx) >= 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = 2 * std::atan2(y, w) * Mathf::RAD2DEG;
    ez = 0;
  } else {
    ex = std::asin(sinx) * Mathf::RAD2DEG;
    ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * Mathf::RAD2DEG;
    ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * Mathf::RAD2DEG;
  }
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q*, expanded.
  float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
  return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
          v.z + w * tz + (x * ty - y * tx)};
}

// The right operand turns first: (a * b) * v equals a * (b * v).
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

}  // namespace Engine
