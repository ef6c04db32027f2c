/*
 * Draws a scene snapshot with OpenGL. Draw culls the instances against the camera and the light,
 * uploads the survivors in one buffer, then renders the shadow map, sky, opaque shapes,
 * transparent shapes and world texts in that order. The ranges recorded while culling tell the
 * later passes which part of the buffer belongs to which batch, so both must walk the batches in
 * the same order. Init must have succeeded before Draw, and the GL context must be current for all
 * of it, destruction included.
 */
#include "engine/desktop/scene_gl_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/desktop/frustum.h"
#include "engine/desktop/render_mesh.h"
#include "engine/desktop/ui_painter.h"
#include "engine/ui/text_3d.h"

namespace fw {

namespace {

// Texels along each side. Spread over 84 metres of ground, one texel covers about 4 cm.
constexpr int kShadowSize = 2048;
constexpr float kShadowRadius = 42;  // metres of ground the shadow map covers around its focus
// Fog grows with the square of distance times this: at 100 m a shape is about 26% sky colour, at
// 300 m about 93%.
constexpr float kFogDensity = 0.0055f;
constexpr int kSegments = 16;  // round shapes: smooth enough lit, cheap enough for software GL

// Locations 2 to 7 come from the instance buffer and must agree with BindInstances. A mirrored
// matrix has a negative determinant, which would turn the normals inward, hence the handedness
// factor. The shadow lookup starts 0.04 off the surface along its normal, so that a surface does
// not shade itself.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
out vec4 vColor;
out float vEmission;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Normals through the cofactor matrix: right under non-uniform scale, no inverse needed.
  vec3 c0 = model[0].xyz;
  vec3 c1 = model[1].xyz;
  vec3 c2 = model[2].xyz;
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float handedness = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactor * aNormal * handedness);
  vNormal = n;
  vWorld = world.xyz;
  vShadow = uLightViewProj * vec4(world.xyz + n * 0.04, 1.0);
  vColor = aColor;
  vEmission = aParams.x;
  gl_Position = uViewProj * world;
}
)";

// The sky: the camera's background at the top, paler towards the horizon. Distant
// shapes fade into the same colours, so they melt into it.
constexpr const char* kSkyFunction = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec2 uViewport;  // lowest row, height
vec3 SkyAt(float row) {
  float t = clamp((row - uViewport.x) / uViewport.y, 0.0, 1.0);
  return mix(uSkyHorizon, uSkyTop, smoothstep(0.25, 1.0, t));
}
)";

// Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), which cover the view
// without a vertex buffer. Depth 1 puts the sky on the far plane.
constexpr const char* kSkyVertex = R"(
void main() {
  // One triangle over the whole view.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// SkyAt comes from kSkyFunction, which Init puts in front of this text.
constexpr const char* kSkyFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(SkyAt(gl_FragCoord.y), 1.0); }
)";

// Four shadow lookups are averaged for a soft edge; points outside the map count as sunlit, and
// shadows fade over the outer tenth of it. The bias runs from 0.0008 on surfaces facing the light
// to 0.0023 at grazing angles. Ambient is scaled by 0.82 facing down and 1.10 facing up. An
// emission of 1 shows the plain colour without lighting, though fog still applies to it.
constexpr const char* kLitFragment = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uFogDensity;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowsOn;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vShadow;
in vec4 vColor;
in float vEmission;
layout(location = 0) out vec4 fragColor;

float Sunlit(vec3 n) {
  if (uShadowsOn < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = 0.0008 + 0.0015 * (1.0 - abs(dot(n, uLightDir)));
  float z = p.z - bias;
  float t = uShadowTexel;
  float s = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * t, z))
          + texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * t, z))
          + texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * t, z))
          + texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * t, z));
  s *= 0.25;
  // Fade out towards the map's border instead of ending in a line.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  return mix(1.0, s, clamp(min(edge.x, edge.y) * 10.0, 0.0, 1.0));
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float direct = max(dot(n, -uLightDir), 0.0) * Sunlit(n);
  // Surfaces facing the sky get a little more of the ambient than those facing the ground.
  float sky = 0.82 + 0.28 * (n.y * 0.5 + 0.5);
  vec3 lit = vColor.rgb * uLightColor * (uAmbient * sky + (1.0 - uAmbient) * direct);
  vec3 color = mix(lit, vColor.rgb, vEmission);
  float d = length(vWorld - uCameraPos) * uFogDensity;
  color = mix(color, SkyAt(gl_FragCoord.y), 1.0 - exp(-d * d));
  fragColor = vec4(color, vColor.a);
}
)";

// Uses the same locations as the lit shader for position and matrix, so one vertex array per mesh
// serves both passes.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour buffer, so this output is dropped and only depth is kept.
constexpr const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Positions arrive in world space already; DrawTexts applies the text's own matrix on the CPU.
constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kTextFragment = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
in vec2 vUv;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

// glm stores matrices by column as GL expects, so the uploads pass GL_FALSE for transpose.
const float* Ptr(const Matrix4& m) { return glm::value_ptr(m); }

}  // namespace

// Uniform locations belong to one program, so the sky and lit shaders each need a set of their
// own.
SceneGlPass::SkyUniforms SceneGlPass::SkyUniforms::Of(const GlProgram& program) {
  return {program.Uniform("uSkyTop"), program.Uniform("uSkyHorizon"), program.Uniform("uViewport")};
}

// The sky for this view (an orthographic view keeps one flat colour).
void SceneGlPass::SetSky(const SkyUniforms& u, const SceneSnapshot& scene, Vector2 viewport, Vector2 offset) {
  const Vector3 top(scene.background.r, scene.background.g, scene.background.b);
  // The horizon is 45% of the way to white: a channel of 0.2 becomes 0.56.
  const Vector3 horizon = scene.orthographic ? top : glm::mix(top, Vector3(1), 0.45f);
  glUniform3fv(u.top, 1, glm::value_ptr(top));
  glUniform3fv(u.horizon, 1, glm::value_ptr(horizon));
  // gl_FragCoord counts rows from the window's bottom, so the lowest row is -offset.y, the same as
  // in Draw's glViewport. Change both together, or a moved picture slides across its sky.
  glUniform2f(u.viewport, -offset.y, viewport.y);
}

// Zero names are objects that were never made, as after a failed Init or without shadows.
SceneGlPass::~SceneGlPass() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (textVao_) glDeleteVertexArrays(1, &textVao_);
  if (textVbo_) glDeleteBuffers(1, &textVbo_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// A shader that does not build makes Init fail with the reason in error. A shadow framebuffer that
// is not complete does not: the scene is then drawn without shadows.
bool SceneGlPass::Init(GlslDialect dialect, bool shadows, std::string& error) {
  const std::string litFragment = std::string(kSkyFunction) + kLitFragment;
  const std::string skyFragment = std::string(kSkyFunction) + kSkyFragment;
  if (!lit_.Build("lit", kLitVertex, litFragment, dialect, error)) return false;
  if (!sky_.Build("sky", kSkyVertex, skyFragment, dialect, error)) return false;
  if (!depth_.Build("shadow", kDepthVertex, kDepthFragment, dialect, error)) return false;
  if (!text_.Build("world text", kTextVertex, kTextFragment, dialect, error)) return false;
  // Filled by position, so this order must follow the struct's members.
  litU_ = {lit_.Uniform("uViewProj"),  lit_.Uniform("uLightViewProj"), lit_.Uniform("uLightDir"),
           lit_.Uniform("uLightColor"), lit_.Uniform("uAmbient"),      lit_.Uniform("uFogDensity"),
           lit_.Uniform("uCameraPos"),  lit_.Uniform("uShadowMap"),    lit_.Uniform("uShadowTexel"),
           lit_.Uniform("uShadowsOn")};
  litSkyU_ = SkyUniforms::Of(lit_);
  skyU_ = SkyUniforms::Of(sky_);
  // A core profile refuses to draw with no vertex array bound, even when the shader reads no
  // attributes.
  glGenVertexArrays(1, &emptyVao_);
  depthViewProj_ = depth_.Uniform("uViewProj");
  textViewProj_ = text_.Uniform("uViewProj");
  textColor_ = text_.Uniform("uColor");
  textTexture_ = text_.Uniform("uTexture");
  glGenBuffers(1, &instanceVbo_);

  glGenVertexArrays(1, &textVao_);
  glGenBuffers(1, &textVbo_);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glEnableVertexAttribArray(0);
  // Five floats a vertex, 20 bytes: position first, texture coordinates from byte 12. The vertex
  // array remembers the buffer and layout, so DrawTexts only refills the buffer.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
  glBindVertexArray(0);

  if (shadows) {
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A sampler2DShadow needs compare mode. A lookup then gives 1 where the point is no farther
    // from the light than the stored depth, and linear filtering smooths between neighbouring
    // results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // With depth as the only attachment, drawing to and reading from colour are switched off,
    // which older desktop GL requires for a complete framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      glDeleteFramebuffers(1, &shadowFbo_);
      glDeleteTextures(1, &shadowMap_);
      // Draw takes a zero shadowFbo_ to mean no shadows.
      shadowFbo_ = shadowMap_ = 0;
    }
  }
  return true;
}

// Finds the mesh for a key or builds and uploads it on first use. Use the returned reference
// before the next call, which may add or drop meshes and so move it.
const SceneGlPass::GpuMesh& SceneGlPass::MeshFor(const MeshKey& key) {
  for (const auto& [k, m] : meshes_)
    if (k == key) return m;
  const RenderMesh mesh = MakeRenderMesh(key.shape, key.roundness, kSegments);
  GpuMesh gpu;
  gpu.indexCount = static_cast<int>(mesh.indices.size());
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  // The index buffer binding is stored in the vertex array, so it is bound while that array is
  // current and not unbound before it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // A divisor of 1 moves these on once per instance instead of once per vertex. Their pointers are
  // left to BindInstances, since they change with each batch.
  for (GLuint loc = 2; loc <= 7; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  // Many capsule proportions in one scene would grow this without end; keep it bounded.
  if (meshes_.size() > 64) {
    // New meshes join at the end, so the first capsule met is the oldest. Other shapes are kept,
    // and a dropped capsule is simply built again when next asked for.
    for (auto it = meshes_.begin(); it != meshes_.end(); ++it) {
      if (it->first.shape != MeshShape::Capsule) continue;
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      meshes_.erase(it);
      break;
    }
  }
  meshes_.emplace_back(key, gpu);
  return meshes_.back().second;
}

// Points the instance attributes of the bound vertex array at a batch's first instance. Shifting
// the pointers takes the place of a base-instance draw call, which not every GL offers. The mesh's
// vertex array must be bound before the call, or another one is changed.
void SceneGlPass::BindInstances(size_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t base = firstInstance * sizeof(MeshInstance);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // A matrix takes four locations, one for each column of four floats.
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, model) + i * sizeof(Vector4)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(MeshInstance, params)));
}

Matrix4 SceneGlPass::ShadowMatrix(const SceneSnapshot& scene) const {
  // Centred a little ahead of the camera, on the ground, where the eye looks most.
  Vector3 ahead = scene.cameraForward;
  ahead.y = 0;
  // Looking straight up or down leaves no direction along the ground, and normalising that would
  // give NaN, so a fixed one is used.
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vector3(0, 0, -1);
  // 42 * 0.45 puts the centre 18.9 m ahead of the camera.
  Vector3 focus = scene.cameraPosition + ahead * (kShadowRadius * 0.45f);
  focus.y = 0;
  const Vector3 l = scene.lightDirection;
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light uses
  // Z instead.
  const Vector3 up = std::abs(l.y) > 0.99f ? Vector3(0, 0, 1) : kUp;
  const Matrix4 view = glm::lookAt(focus - l * 150.0f, focus, up);
  // The light's eye sits 150 m from the focus, so depths 1 to 320 reach from 149 m on the light's
  // side to 170 m beyond.
  Matrix4 proj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 320.0f);
  // Whole texels only, so shadow edges do not crawl as the camera moves.
  const Vector4 origin = proj * view * Vector4(0, 0, 0, 1);
  // One clip unit is 1024 texels. If the world origin falls at texel 100.3, it is moved by -0.3 *
  // 2 / 2048 to land on 100. The projection is orthographic, so the same shift is right for every
  // point.
  const Vector2 texels = Vector2(origin) * (kShadowSize * 0.5f);
  const Vector2 shift = (glm::round(texels) - texels) * (2.0f / kShadowSize);
  proj[3][0] += shift.x;
  proj[3][1] += shift.y;
  return proj * view;
}

void SceneGlPass::Draw(const SceneSnapshot& scene, Vector2 viewport, Vector2 offset, UiTextures& textures) {
  drawCalls_ = 0;
  instancesDrawn_ = trianglesDrawn_ = shadowTriangles_ = 0;
  // The counters are already zero here, so a skipped frame reports nothing drawn.
  if (!scene.hasCamera || viewport.x <= 0 || viewport.y <= 0) return;

  const Matrix4 viewProj = scene.projection * scene.view;
  // A light that is level or shines upwards casts no shadows, as the map is laid out around a
  // focus on the ground.
  const bool shadows = shadowFbo_ && scene.lightDirection.y < -0.05f;
  const Matrix4 lightViewProj = shadows ? ShadowMatrix(scene) : Matrix4(1.0f);

  // What each pass can show, in one upload: a software renderer's time goes on
  // vertices, so nothing outside the view (or the shadow map) is sent at all.
  const Frustum eye = Frustum::Of(viewProj), sun = Frustum::Of(lightViewProj);
  // Tests a bounding sphere centred on the matrix's translation.
  auto seen = [](const Frustum& f, const MeshInstance& inst) {
    return f.Sees(Vector3(inst.model[3]), BoundingRadius(inst.model));
  };
  // Each opaque batch stores what the camera sees, then what the light sees, so an instance in
  // both views is stored twice. With 10 seen and 6 casters, the first batch fills 0 to 9 and 10 to
  // 15, and the next starts at 16.
  staging_.clear();
  ranges_.assign(scene.opaque.size(), {});
  for (size_t i = 0; i < scene.opaque.size(); ++i) {
    const MeshBatch& b = scene.opaque[i];
    Range& r = ranges_[i];
    r.first = staging_.size();
    for (const MeshInstance& inst : b.instances)
      if (seen(eye, inst)) staging_.push_back(inst);
    r.count = staging_.size() - r.first;
    // Planes receive shadows but cast none; their caster count stays 0 from the assign above.
    if (!shadows || b.key.shape == MeshShape::Plane) continue;
    r.casterFirst = staging_.size();
    // Casters are the leading instances of a batch, so the snapshot must put them first.
    for (size_t k = 0; k < b.casters; ++k)
      if (seen(sun, b.instances[k])) staging_.push_back(b.instances[k]);
    r.casters = staging_.size() - r.casterFirst;
  }
  transparentFirst_.clear();
  for (const MeshBatch& b : scene.transparent) {
    // The start is noted even when the instance is culled, which keeps this list in step with
    // scene.transparent. Each transparent batch must hold an instance, and its first one is what
    // is drawn.
    transparentFirst_.push_back(staging_.size());
    if (seen(eye, b.instances[0])) staging_.push_back(b.instances[0]);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Growing to twice the need avoids a new size on every small increase: 300 instances reserve
  // room for 600.
  if (staging_.size() > instanceCapacity_ || instanceCapacity_ == 0)
    instanceCapacity_ = std::max<size_t>(staging_.size() * 2, 256);
  // Passing null asks for fresh storage, so the driver need not wait for draws still reading last
  // frame's instances.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
               GL_STREAM_DRAW);
  if (!staging_.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(MeshInstance)),
                    staging_.data());

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Depth writes must be on before the shadow map is cleared, because glClear obeys the mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  // The shadow map, from the light.
  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, against surfaces speckling themselves
    // with shadow.
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, Ptr(lightViewProj));
    for (size_t i = 0; i < scene.opaque.size(); ++i) {
      if (ranges_[i].casters == 0) continue;
      const GpuMesh& mesh = MeshFor(scene.opaque[i].key);
      glBindVertexArray(mesh.vao);
      BindInstances(ranges_[i].casterFirst);
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(ranges_[i].casters));
      ++drawCalls_;
      shadowTriangles_ += ranges_[i].casters * static_cast<size_t>(mesh.indexCount / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);  // the window's (asking GL which one it was would stall it)
  }

  // GL places the viewport from the bottom left, so an offset down the screen becomes a negative
  // y.
  glViewport(static_cast<GLint>(offset.x), static_cast<GLint>(-offset.y), static_cast<GLsizei>(viewport.x),
             static_cast<GLsizei>(viewport.y));
  // Drawn first and without touching depth, so every shape covers it. An orthographic view keeps
  // whatever the window already shows behind the shapes.
  if (!scene.orthographic) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky_.Use();
    SetSky(skyU_, scene, viewport, offset);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
  }
  lit_.Use();
  glUniformMatrix4fv(litU_.viewProj, 1, GL_FALSE, Ptr(viewProj));
  glUniformMatrix4fv(litU_.lightViewProj, 1, GL_FALSE, Ptr(lightViewProj));
  glUniform3fv(litU_.lightDir, 1, glm::value_ptr(scene.lightDirection));
  glUniform3fv(litU_.lightColor, 1, glm::value_ptr(scene.lightColor));
  glUniform1f(litU_.ambient, scene.ambient);
  SetSky(litSkyU_, scene, viewport, offset);
  glUniform1f(litU_.fogDensity, scene.orthographic ? 0.0f : kFogDensity);
  glUniform3fv(litU_.cameraPos, 1, glm::value_ptr(scene.cameraPosition));
  glUniform1f(litU_.shadowTexel, 1.0f / kShadowSize);
  glUniform1f(litU_.shadowsOn, shadows ? 1.0f : 0.0f);
  // The shadow map has texture unit 1 to itself. Unit 0 is made active again because DrawTexts
  // binds its images to whichever unit is active.
  glUniform1i(litU_.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);

  auto drawBatch = [&](const MeshKey& key, size_t first, size_t count) {
    // Returns before MeshFor, so a shape that is out of view is not built.
    if (count == 0) return;
    const GpuMesh& mesh = MeshFor(key);
    // A plane is a single sheet: seen from below it must not vanish.
    if (key.shape == MeshShape::Plane) glDisable(GL_CULL_FACE);
    glBindVertexArray(mesh.vao);
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    if (key.shape == MeshShape::Plane) glEnable(GL_CULL_FACE);
    ++drawCalls_;
    instancesDrawn_ += count;
    trianglesDrawn_ += count * static_cast<size_t>(mesh.indexCount / 3);
  };
  for (size_t i = 0; i < scene.opaque.size(); ++i) drawBatch(scene.opaque[i].key, ranges_[i].first, ranges_[i].count);

  if (!scene.transparent.empty()) {
    glEnable(GL_BLEND);
    // Colour blends by alpha, but alpha itself is added at full weight: half-transparent over
    // opaque gives 0.5 + 1 * 0.5 = 1. Using the colour factors would leave 0.75 in the window.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent shapes are still hidden by opaque ones but do not hide each other, so the order
    // of the snapshot's list decides how they blend.
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < scene.transparent.size(); ++i) {
      // Transparent instances come last in the buffer, so the final one ends where staging_ does.
      // The difference is 1 when seen and 0 when culled.
      const size_t next = i + 1 < transparentFirst_.size() ? transparentFirst_[i + 1] : staging_.size();
      drawBatch(scene.transparent[i].key, transparentFirst_[i], next - transparentFirst_[i]);
    }
    glDepthMask(GL_TRUE);
  }
  glBindVertexArray(0);

  // Depth testing is still on, so shapes in front of a text hide it.
  DrawTexts(scene, textures);

  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  // Leaves these tests off for whatever is drawn after the scene.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

void SceneGlPass::DrawTexts(const SceneSnapshot& scene, UiTextures& textures) {
  if (scene.texts.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Lets a text be seen from behind too, where it reads mirrored.
  glDisable(GL_CULL_FACE);
  text_.Use();
  const Matrix4 viewProj = scene.projection * scene.view;
  glUniformMatrix4fv(textViewProj_, 1, GL_FALSE, Ptr(viewProj));
  glUniform1i(textTexture_, 0);
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  for (const WorldText& wt : scene.texts) {
    const Text3D& t = *wt.text;
    // An alpha this low is about half a step of an 8-bit channel, too faint to show.
    if (t.text.empty() || t.color.a <= 0.002f) continue;
    // Rendered at twice its size, so it stays crisp when the camera comes close.
    TextRequest request;
    request.text = t.text;
    // A font size of 20 is rendered at 40 pixels; the limits keep tiny sizes legible and large
    // ones from making huge textures.
    request.pixelSize = std::clamp(t.fontSize * 2, 8, 256);
    request.lineSpacing = t.lineSpacing;
    // Anchors run in rows of three from the top left: 5 is column 2, row 1, the middle of the
    // right edge.
    const int column = static_cast<int>(t.anchor) % 3, row = static_cast<int>(t.anchor) / 3;
    request.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    const std::optional<TextImage> image = textures.Text(request);
    if (!image) continue;
    // Dividing by the rendered size cancels the doubling, so sharpness does not alter the size in
    // the world. With characterSize 0.5 at 40 pixels, an image 200 pixels wide spans 2.5 units.
    const float unitsPerPixel = t.characterSize / static_cast<float>(request.pixelSize);
    const float w = image->size.x * unitsPerPixel, h = image->size.y * unitsPerPixel;
    // x0 and y0 are the lower left corner relative to the text's origin: a top anchor hangs the
    // text below the origin, a bottom anchor stands it on top.
    const float x0 = column == 0 ? 0 : column == 1 ? -w * 0.5f : -w;
    const float y0 = row == 0 ? -h : row == 1 ? -h * 0.5f : 0;
    auto at = [&](float x, float y) { return Vector3(wt.model * Vector4(x, y, 0, 1)); };
    const Vector3 p[4] = {at(x0, y0), at(x0 + w, y0), at(x0 + w, y0 + h), at(x0, y0 + h)};
    // The image's first row is its top, so the lower corners take v = 1.
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float vertices[6 * 5];
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
      const int k = order[i];
      float* v = &vertices[i * 5];
      v[0] = p[k].x;
      v[1] = p[k].y;
      v[2] = p[k].z;
      v[3] = uv[k][0];
      v[4] = uv[k][1];
    }
    // Each text has its own image and colour, so the one small buffer is refilled for every draw.
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STREAM_DRAW);
    glUniform4f(textColor_, t.color.r, t.color.g, t.color.b, t.color.a);
    glBindTexture(GL_TEXTURE_2D, image->texture);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  // Depth writes come back on here; culling and blending are left for the end of Draw.
  glDepthMask(GL_TRUE);
}

}  // namespace fw
