// Triangles with normals for drawing the MeshRenderer primitives. Each shape fills
// the unit cube around its centre, as the physics colliders do (cylinder and cone
// upright along Y, plane flat in X and Z facing +Y), so the renderer places it with
// one matrix: the object's transform times the renderer's offset and size.
//
// A capsule keeps round caps whatever its proportions, so its unit shape depends on
// diameter / height; normals are those of the shape after that scaling.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace fw {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
};

struct RenderMesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // counter-clockwise seen from outside
};

// roundness: a capsule's diameter / height in 0..1 (ignored for other shapes).
RenderMesh MakeRenderMesh(MeshShape shape, float roundness = 1, int segments = 24);

// The capsule roundness of a renderer's size, rounded so that similar capsules share a mesh.
float CapsuleRoundness(const Vector3& size);

}  // namespace fw
