/*
 * Stateless 2D geometry on floats: angles given in degrees are scaled to radians before the
 * trigonometric calls. The pivot overloads for Euler angles and quaternions share one path; the
 * plain angle has its own.
 */
#include "base/Math.h"

#include <algorithm>
#include <cmath>

namespace Ostrelvane::Math {

using Engine::Mathf::DEG2RAD;
using Engine::Mathf::RAD2DEG;

Engine::Quaternion LookAt2D(Engine::Vector2 direction, float rotate) {
  // Direction (0, 1) with rotate 90 gives 90 - 90 = 0, so no turn.
  return Engine::Quaternion::AngleZ(std::atan2(direction.y, direction.x) * RAD2DEG - rotate);
}

Engine::Vector3 DirectionFromAngle2D(float angle, float additionalAngle, bool ovalShape) {
  const float a = (angle + additionalAngle) * DEG2RAD;
  return {std::cos(a), (ovalShape ? 0.5f : 1.0f) * std::sin(a), 0};
}

Engine::Vector2 RadianToVector2(float radian) {
  return {std::cos(radian), std::sin(radian)};
}

Engine::Vector2 DegreeToVector2(float degree) {
  return RadianToVector2(degree * DEG2RAD);
}

float Remap(float value, float from1, float to1, float from2, float to2) {
  if (to1 == from1) return from2;
  // Not clamped: 15 mapped from 0..10 to 0..100 gives 150.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

float AngleBetween(Engine::Vector2 a, Engine::Vector2 b) {
  const double lengths = static_cast<double>(a.Magnitude()) * b.Magnitude();
  if (lengths < 1e-15) return 0;
  // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
  const double cosine = std::clamp(static_cast<double>(Engine::Vector2::Dot(a, b)) / lengths, -1.0, 1.0);
  const auto angle = static_cast<float>(std::acos(cosine) * RAD2DEG);
  const float cross = a.x * b.y - a.y * b.x;
  // For a = (1, 0) and b = (0, 1) the cross product is 1, giving 360 - 90 = 270; swapped, it is
  // -1, giving 90.
  return cross > 0 ? 360.0f - angle : angle;
}

Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot, float angle) {
  const float a = angle * DEG2RAD;
  const float c = std::cos(a);
  const float s = std::sin(a);
  const Engine::Vector3 d = point - pivot;
  return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c, 0};
}

Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                       Engine::Vector3 eulerAngles) {
  return RotatePointAroundPivot(point, pivot,
                                Engine::Quaternion::Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z));
}

Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                       const Engine::Quaternion& rotation) {
  // Unlike the plain angle overload, this keeps depth: z is rotated and offset too.
  return rotation * (point - pivot) + pivot;
}

Engine::Rect ConvertToTexCoords(Engine::Rect rect, int32_t width, int32_t height) {
  if (width == 0 || height == 0) return rect;
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  // The rectangle's lower edge becomes the origin: y 10 and height 20 in a texture 100 high give 1
  // - 0.3 = 0.7.
  return {rect.x / w, 1.0f - rect.YMax() / h, rect.width / w, rect.height / h};
}

}  // namespace Ostrelvane::Math
