/*
 * Supplies the small value types for positions, rotations, colours and boxes, plus scalar helpers
 * in Mathf. Most of it is constexpr arithmetic that returns new values; only the compound
 * assignments change their object. Vectors convert to each other implicitly, so 2D and 3D code can
 * mix, and the longer quaternion formulas are defined out of line. Angles are passed and returned
 * in degrees, and radians appear only inside the trigonometry.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

// Plain value types of the engine: positions and directions in world units, colours in 0..1.
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares exactly, without tolerance, so values reached by different arithmetic may differ in
  // the last bit.
  constexpr bool operator==(const Vector2&) const = default;
  [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths; compare it with the squared limit, so (3,
  // 4) gives 25 against a radius of 5 squared.
  [[nodiscard]] constexpr float SqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] Vector2 Normalized() const {
    float m = Magnitude();
    // A vector of length 1e-5 or less gives zero rather than a division by almost nothing, so the
    // result is not always of length 1.
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  [[nodiscard]] static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // Here t is not clamped, unlike in Mathf::Lerp: from (0, 0) to (10, 0) with t = 1.5 gives (15,
  // 0).
  [[nodiscard]] static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
};
constexpr Vector2 operator*(float s, Vector2 v) {
  return v * s;
}

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine it stands for
  // Drops z silently, so a Vector3 passed through a Vector2 comes back with z = 0.
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] Vector3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  // Counts z as well: (0, 0, 0) to (3, 4, 12) is 13, while the same points as Vector2 are 5 apart.
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

// Rotation. The 2D game turns only about z; the general form serves the few 3D rotations.
struct Quaternion {
  // The defaults are the rotation that turns nothing, which Identity relies on.
  float x = 0, y = 0, z = 0, w = 1;
  [[nodiscard]] static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  // A positive angle turns x towards y: AngleZ(90) * (1, 0, 0) is about (0, 1, 0).
  [[nodiscard]] static Quaternion AngleZ(float deg) { return Euler(0, 0, deg); }
  [[nodiscard]] Vector3 EulerAngles() const;  // degrees, each in [0, 360)
  // Does not return a negative angle: a rotation made with AngleZ(-90) reads as about 270.
  [[nodiscard]] float AngleZ() const { return EulerAngles().z; }
  [[nodiscard]] Vector3 operator*(Vector3 v) const;
  [[nodiscard]] Quaternion operator*(const Quaternion& o) const;
  static constexpr Quaternion Identity() { return {}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] static constexpr Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Its colour channels are black, so a Lerp from White to Clear darkens as it fades: halfway is
  // (0.5, 0.5, 0.5, 0.5).
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle by its lower-left corner and size.
struct Rect {
  // Width and height are expected not to be negative; with a negative size Contains is false for
  // every point.
  float x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] constexpr float XMin() const { return x; }
  [[nodiscard]] constexpr float YMin() const { return y; }
  [[nodiscard]] constexpr float XMax() const { return x + width; }
  [[nodiscard]] constexpr float YMax() const { return y + height; }
  [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    // The left and lower edges belong to the rectangle, the right and upper ones do not, so a
    // point on the border of two adjoining rectangles falls in just one.
    return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax();
  }
  [[nodiscard]] constexpr bool Overlaps(const Rect& o) const {
    // Strict comparisons: rectangles that only touch along an edge do not overlap.
    return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned box by centre and half-size.
struct Bounds {
  Vector3 center;
  // Half the size, measured from the centre: centre 5 with extent 2 runs from 3 to 7, and Size
  // gives 4.
  Vector3 extents;
  [[nodiscard]] constexpr Vector3 Min() const { return center - extents; }
  [[nodiscard]] constexpr Vector3 Max() const { return center + extents; }
  [[nodiscard]] constexpr Vector3 Size() const { return extents * 2; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
[[nodiscard]] constexpr float Clamp(float v, float lo, float hi) {
  // Needs lo <= hi; std::clamp is undefined otherwise.
  return std::clamp(v, lo, hi);
}
[[nodiscard]] constexpr float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
  // Stays between a and b: Lerp(0, 10, 1.5) is 10, where LerpUnclamped gives 15.
  return a + (b - a) * Clamp01(t);
}
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
[[nodiscard]] inline float MoveTowards(float cur, float target, float maxDelta) {
  // Lands exactly on the target once it is within maxDelta, so it cannot overshoot: from 0 to 10
  // by 3 goes 3, 6, 9, 10. A negative maxDelta moves away from the target.
  return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
[[nodiscard]] inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude but does not drop below 1e-6: near 1000 it is
  // about 0.001, and near 0 the floor lets tiny values match zero.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

}  // namespace Engine
