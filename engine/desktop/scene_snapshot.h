// What the 3D pass draws this frame, read from the draw lists (no walk of the
// object tree): the view of the highest-depth active camera, the light active
// longest, every active mesh renderer grouped by the mesh it uses (opaque ones, and
// see-through ones sorted back to front), and the 3D texts.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace fw {

class DrawLists;
class Text3D;

struct MeshKey {
  MeshShape shape = MeshShape::Box;
  float roundness = 1;  // capsules only
  friend bool operator==(const MeshKey&, const MeshKey&) = default;
};

// Laid out as the GPU reads it, one per drawn renderer.
struct MeshInstance {
  Matrix4 model;
  Vector4 color;
  Vector4 params;  // x: emission
};

struct MeshBatch {
  MeshKey key;
  std::vector<MeshInstance> instances;
  size_t casters = 0;  // the first `casters` instances cast shadows
};

struct WorldText {
  const Text3D* text;
  Matrix4 model;
};

struct SceneSnapshot {
  bool hasCamera = false;
  Matrix4 view{1.0f}, projection{1.0f};
  Vector3 cameraPosition{0, 0, 0};
  Vector3 cameraForward{0, 0, -1};
  bool orthographic = false;
  float farClip = 1000;
  Color background{0.53f, 0.76f, 0.92f, 1};

  bool hasLight = false;
  Vector3 lightDirection{-0.35f, -0.85f, -0.4f};  // the way the light travels
  Vector3 lightColor{1, 1, 1};                    // colour times intensity
  float ambient = 0.4f;

  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> transparent;  // one instance each, far to near
  std::vector<WorldText> texts;
  size_t renderers = 0;

  void Clear();
};

// aspect: viewport width / height. No lists (nothing drawable yet): an empty scene.
void CollectScene(DrawLists* lists, float aspect, SceneSnapshot& out);

}  // namespace fw
