/*
 * Converts between quaternions and angles in degrees, with Euler and EulerAngles agreeing on the
 * order y * x * z.
 */
#include "engine/core/math.hpp"

namespace engine {

Quat Quat::AngleAxis(float deg, Vec3 axis) {
  const float len = axis.Length();
  if (len == 0) return Identity();
  const float half = deg * kDeg2Rad * 0.5f;
  // Dividing by the length gives a unit quaternion for an axis of any nonzero length.
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

namespace {
float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  if (d < 0) d += 360.0f;
  // Rounding just below a full turn reads as none: -0.0001 becomes 359.9999 and then 0.
  if (d >= 359.9995f) d = 0;
  return d;
}
}  // namespace

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): the rotation matrix of y * x * z.
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  float ex, ey, ez;
  // Near 90 degrees either way, y and z turn about the same axis, so y takes the whole turn.
  if (std::abs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
