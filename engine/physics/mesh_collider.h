// A triangle mesh collider for level geometry: from its own vertex and index
// lists, or (fromRenderer) from the primitive of the MeshRenderer on its object.
// Meshes are meant to stay still; on a dynamic body the mesh acts as its convex hull.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace fw {

class MeshCollider : public Collider {
 public:
  std::vector<Vector3> vertices;  // object space
  std::vector<int> indices;       // three per triangle
  bool fromRenderer = false;      // take the shape of this object's MeshRenderer instead

  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool moving) const override;
};

}  // namespace fw
