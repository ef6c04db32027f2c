// Triangles of the MeshRenderer primitives, for mesh colliders. Each shape fills
// the unit cube around its centre, scaled by the renderer's size and moved by its
// offset: box, sphere and capsule as drawn, cylinder and cone upright along Y,
// plane flat in X and Z.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace fw {

struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle, counter-clockwise seen from outside
};

TriangleMesh MakePrimitiveMesh(MeshShape shape, const Vector3& size, const Vector3& offset, int segments = 16);

}  // namespace fw
