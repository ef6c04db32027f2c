/*
 * Converts between Euler degrees and quaternions; EulerDegrees and ToEulerDegrees must keep the
 * same axis order.
 */
#include "engine/core/math.h"

#include <cmath>

namespace fw {

Quaternion EulerDegrees(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) {
  // Inverse of EulerDegrees (Y * X * Z): read the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(q);
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  // Near 90 or -90 degrees of pitch, cos x nears 0 and the four elements read here vanish, so
  // atan2 would return noise.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold roll into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vector3 deg = glm::degrees(Vector3(x, y, z));
  // Wraps into [0, 360): -90 becomes 270. The second test catches a tiny negative such as -1e-6,
  // which rounds to exactly 360 once 360 is added.
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0) deg[i] += 360.0f;
    if (deg[i] >= 360.0f) deg[i] -= 360.0f;
  }
  return deg;
}

Quaternion AngleAxisDegrees(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

}  // namespace fw
