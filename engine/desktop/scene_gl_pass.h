// Draws a SceneSnapshot with OpenGL: a sky that pales towards the horizon, every
// mesh batch in one instanced draw, lit by the directional light with a soft
// hemisphere ambient, shadowed through a shadow map that follows the camera, faded
// into the sky with distance; then the see-through shapes and the 3D texts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/gl_program.h"
#include "engine/desktop/scene_snapshot.h"

namespace fw {

class UiTextures;

class SceneGlPass {
 public:
  SceneGlPass() = default;
  ~SceneGlPass();
  SceneGlPass(const SceneGlPass&) = delete;
  SceneGlPass& operator=(const SceneGlPass&) = delete;

  // shadows false: no shadow map (a driver without depth textures still draws the scene).
  bool Init(GlslDialect dialect, bool shadows, std::string& error);
  // Into the window's framebuffer; viewport and offset in drawable pixels.
  void Draw(const SceneSnapshot& scene, Vector2 viewport, Vector2 offset, UiTextures& textures);
  int LastDrawCalls() const { return drawCalls_; }
  // Instances and triangles sent in the last frame: camera pass, shadow pass.
  size_t LastInstances() const { return instancesDrawn_; }
  size_t LastTriangles() const { return trianglesDrawn_; }
  size_t LastShadowTriangles() const { return shadowTriangles_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  const GpuMesh& MeshFor(const MeshKey& key);
  void BindInstances(size_t firstInstance);
  Matrix4 ShadowMatrix(const SceneSnapshot& scene) const;
  void DrawTexts(const SceneSnapshot& scene, UiTextures& textures);

  GlProgram lit_, depth_, text_, sky_;
  std::vector<std::pair<MeshKey, GpuMesh>> meshes_;
  struct Range {
    size_t first = 0, count = 0;          // seen by the camera
    size_t casterFirst = 0, casters = 0;  // inside the shadow map
  };
  std::vector<MeshInstance> staging_;
  std::vector<Range> ranges_;             // per opaque batch
  std::vector<size_t> transparentFirst_;  // per see-through shape
  unsigned instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  unsigned shadowFbo_ = 0, shadowMap_ = 0;
  unsigned textVao_ = 0, textVbo_ = 0;
  unsigned emptyVao_ = 0;  // the sky's triangle needs no vertex data, but GL needs a VAO
  int drawCalls_ = 0;
  size_t instancesDrawn_ = 0, trianglesDrawn_ = 0, shadowTriangles_ = 0;

  struct LitUniforms {
    int viewProj, lightViewProj, lightDir, lightColor, ambient, fogDensity, cameraPos, shadowMap, shadowTexel,
        shadowsOn;
  } litU_{};
  struct SkyUniforms {
    int top = -1, horizon = -1, viewport = -1;
    static SkyUniforms Of(const GlProgram& program);
  };
  static void SetSky(const SkyUniforms& u, const SceneSnapshot& scene, Vector2 viewport, Vector2 offset);
  SkyUniforms litSkyU_, skyU_;
  int depthViewProj_ = -1;
  int textViewProj_ = -1, textColor_ = -1, textTexture_ = -1;
};

}  // namespace fw
