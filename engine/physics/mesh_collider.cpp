/*
 * Builds the Bullet shape for a triangle mesh, taken from the collider's own lists or from the
 * primitive its MeshRenderer describes. The mesh is checked first, and a failed check logs an
 * error and yields no shape. The scaled vertices then become a triangle mesh that owns its arrays,
 * or a convex hull when the collider is part of a body.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/physics/primitive_mesh.h"
#include "engine/render/mesh_renderer.h"

namespace fw {

namespace {

// Bullet's mesh shape reads its triangles from arrays it does not own; this keeps
// them alive exactly as long as the shape.
struct MeshStorage {
  // Both vectors must stay declared ahead of arrays, which is built from their data pointers.
  // Resizing them later would leave Bullet with stale pointers.
  std::vector<btScalar> coordinates;
  std::vector<int> indices;
  btTriangleIndexVertexArray arrays;
  MeshStorage(std::vector<btScalar> c, std::vector<int> i)
      : coordinates(std::move(c)),
        indices(std::move(i)),
        arrays(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
               static_cast<int>(coordinates.size() / 3), coordinates.data(), 3 * sizeof(btScalar)) {}
};

// MeshStorage comes first among the bases so that it is built before the Bullet shape that reads
// it and destroyed after it.
class OwnedMeshShape final : private MeshStorage, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(std::vector<btScalar> c, std::vector<int> i)
      : MeshStorage(std::move(c), std::move(i)), btBvhTriangleMeshShape(&arrays, true) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, bool moving) const {
  const std::string& owner = GetGameObject()->Name();
  TriangleMesh mesh;
  if (fromRenderer) {
    const MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) {
      LogError(fmt::format("MeshCollider on '{}': fromRenderer is set but the object has no MeshRenderer", owner));
      return nullptr;
    }
    mesh = MakePrimitiveMesh(renderer->shape, renderer->size, renderer->offset);
  } else {
    mesh = {vertices, indices};
  }
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
    LogError(fmt::format("MeshCollider on '{}': indices must hold whole triangles, got {} entries", owner,
                         mesh.indices.size()));
    return nullptr;
  }
  // Bullet does not check indices itself; one past the end would make it read outside the vertex
  // array.
  for (int i : mesh.indices) {
    if (i < 0 || static_cast<size_t>(i) >= mesh.vertices.size()) {
      LogError(fmt::format("MeshCollider on '{}': index {} is out of range ({} vertices)", owner, i,
                           mesh.vertices.size()));
      return nullptr;
    }
  }
  std::vector<btScalar> coordinates;
  coordinates.reserve(mesh.vertices.size() * 3);
  for (const Vector3& v : mesh.vertices) {
    // Scale is worked into the points, so the shape needs no scaling of its own.
    const Vector3 s = v * scale;
    coordinates.insert(coordinates.end(), {s.x, s.y, s.z});
  }
  // The hull takes in every vertex, even one that no triangle uses, and copies the points, so the
  // local array may go.
  if (moving) {
    // Bullet has no moving triangle meshes; the hull is the usual stand-in.
    return std::make_unique<btConvexHullShape>(coordinates.data(), static_cast<int>(mesh.vertices.size()),
                                               static_cast<int>(3 * sizeof(btScalar)));
  }
  return std::make_unique<OwnedMeshShape>(std::move(coordinates), std::move(mesh.indices));
}

FW_REGISTER_COMPONENT(MeshCollider, Collider) {
  t.Field("vertices", &MeshCollider::vertices)
      .Field("indices", &MeshCollider::indices)
      .Field("fromRenderer", &MeshCollider::fromRenderer);
}

}  // namespace fw
