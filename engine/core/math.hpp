/*
 * Gives the engine its vector, rotation, colour and rectangle arithmetic as plain values that own
 * nothing and share no state. Defaults are usable as they stand: zero vectors, the identity
 * rotation, opaque white. Quat takes and returns angles in degrees, and its inverse and its
 * rotation of vectors rely on unit length.
 */
#pragma once
// Small value types for positions, rotations and colours.
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares floats exactly, so results reached by different arithmetic can be unequal though
  // nearly the same.
  constexpr bool operator==(const Vec2&) const = default;
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az = 0) : x(ax), y(ay), z(az) {}
  // Explicit, so a Vec2 becomes a Vec3 only where the code asks for it; z is then 0.
  constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr bool operator==(const Vec3&) const = default;
  [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
  [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The unit vector along v; the zero vector stays zero rather than becoming NaN.
inline Vec3 Normalized(Vec3 v) {
  const float length = v.Length();
  return length > 0 ? v * (1.0f / length) : Vec3::Zero();
}
// t is not clamped: from 2 to 6, 0.25 gives 3 and 1.5 gives 8, beyond b.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quat Identity() { return {}; }
  // Rotation by Euler angles in degrees, applied z, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat AngleAxis(float deg, Vec3 axis);
  [[nodiscard]] Vec3 EulerAngles() const;  // degrees, each in [0, 360)
  // Negating the vector part inverts only a unit quaternion; for other lengths the product with
  // the original is not the identity.
  [[nodiscard]] Quat Inverse() const { return {-x, -y, -z, w}; }
  // In a * b, b turns first and a second, which is how Euler gets z, then x, then y.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates v without building a matrix. For 90 degrees about z, z and w are about 0.707: (1, 0,
  // 0) gives t = (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross product adds (-1, 0, 0),
  // leaving (0, 1, 0).
  Vec3 operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  // Compares components, so a quaternion and its negation are unequal although they turn vectors
  // alike.
  bool operator==(const Quat&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  // All four edges count as inside, so a point on the shared edge of two touching rectangles is in
  // both.
  [[nodiscard]] constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  [[nodiscard]] constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace engine
