#pragma once
#include <cstdint>

#include "platform/engine/MathTypes.h"

// 2D angle and direction helpers of skills, projectiles and attack patterns. Angles are in degrees
// unless the name says radians.
namespace Ostrelvane::Math {

// Rotation about z that turns the x axis onto `direction`, less `rotate` degrees.
[[nodiscard]] Engine::Quaternion LookAt2D(Engine::Vector2 direction, float rotate);
// (cos a, k sin a, 0) with a = angle + additionalAngle, k = 0.5 for an oval spread, else 1.
[[nodiscard]] Engine::Vector3 DirectionFromAngle2D(float angle, float additionalAngle, bool ovalShape);
[[nodiscard]] Engine::Vector2 RadianToVector2(float radian);
[[nodiscard]] Engine::Vector2 DegreeToVector2(float degree);
// `value` mapped linearly from [from1, to1] onto [from2, to2]; from2 when the first range is empty.
[[nodiscard]] float Remap(float value, float from1, float to1, float from2, float to2);
// Angle from a to b in [0, 360): 360 minus the unsigned angle when b lies counter-clockwise of a;
// 0 when either vector is (nearly) zero.
[[nodiscard]] float AngleBetween(Engine::Vector2 a, Engine::Vector2 b);
// `point` turned about `pivot` by `angle` degrees about z; the answer has z = 0.
[[nodiscard]] Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                                     float angle);
[[nodiscard]] Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                                     Engine::Vector3 eulerAngles);
[[nodiscard]] Engine::Vector3 RotatePointAroundPivot(Engine::Vector3 point, Engine::Vector3 pivot,
                                                     const Engine::Quaternion& rotation);
// A pixel rectangle (y from the top) as texture coordinates in 0..1 (y from the bottom); unchanged
// when width or height is 0.
[[nodiscard]] Engine::Rect ConvertToTexCoords(Engine::Rect rect, int32_t width, int32_t height);

}  // namespace Ostrelvane::Math
