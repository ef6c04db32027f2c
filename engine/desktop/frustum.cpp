#include "engine/desktop/frustum.h"

namespace fw {

Frustum Frustum::Of(const Matrix4& m) {
  // Rows of the matrix (glm stores columns): each plane is row 3 plus or minus row k.
  auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vector4& p : f.planes_) {
    const float len = glm::length(Vector3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool Frustum::Sees(const Vector3& c, float radius) const {
  for (const Vector4& p : planes_)
    if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
  return true;
}

}  // namespace fw
