// The part of space a view shows, as six planes, for leaving out what it cannot
// show before a software renderer spends time on it.
#pragma once

#include <array>
#include <cmath>

#include "engine/core/math.h"

namespace fw {

class Frustum {
 public:
  // From a projection times view matrix (GL clip space).
  static Frustum Of(const Matrix4& viewProjection);
  // False only when the sphere lies wholly outside.
  bool Sees(const Vector3& centre, float radius) const;

 private:
  std::array<Vector4, 6> planes_{};  // inside: dot(xyz, p) + w >= 0
};

// A sphere around a primitive placed by `model` (the unit cube it fills, scaled).
inline float BoundingRadius(const Matrix4& model) {
  return 0.5f * std::sqrt(glm::dot(Vector3(model[0]), Vector3(model[0])) +
                          glm::dot(Vector3(model[1]), Vector3(model[1])) +
                          glm::dot(Vector3(model[2]), Vector3(model[2])));
}

}  // namespace fw
