/*
 * Fills a SceneSnapshot from the draw lists. CollectScene clears the snapshot, lets a local
 * Collector read cameras, lights, renderers and texts, then works out view and projection from the
 * camera found. Opaque shapes go straight into the snapshot's batches, while see-through ones wait
 * in the Collector, because their order depends on the camera position and direction set in
 * between.
 */
#include "engine/desktop/scene_snapshot.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/desktop/render_mesh.h"
#include "engine/render/draw_lists.h"
#include "engine/ui/text_3d.h"

namespace fw {

namespace {

struct Collector {
  SceneSnapshot& out;
  const Camera* camera = nullptr;
  Matrix4 cameraWorld{1.0f};
  std::vector<MeshBatch> transparent;  // filled unsorted, one instance each

  MeshBatch& BatchFor(const MeshKey& key) {
    for (MeshBatch& b : out.opaque)
      if (b.key == key) return b;
    out.opaque.push_back({key, {}, 0});
    return out.opaque.back();
  }

  void Add(const MeshRenderer& r, const Matrix4& world) {
    // Only a capsule's size enters the key; other shapes keep 1, so boxes of different sizes share
    // one batch.
    const MeshKey key{r.shape, r.shape == MeshShape::Capsule ? CapsuleRoundness(r.size) : 1.0f};
    MeshInstance inst;
    // The offset is applied before the scale, so size does not stretch it.
    inst.model = glm::scale(glm::translate(world, r.offset), r.size);
    inst.color = {r.color.r, r.color.g, r.color.b, r.color.a};
    inst.params = {std::clamp(r.emission, 0.0f, 1.0f), 0, 0, 0};
    ++out.renderers;
    if (r.color.a < 0.999f) {
      if (r.color.a > 0.002f) transparent.push_back({key, {inst}, 0});
      return;
    }
    MeshBatch& batch = BatchFor(key);
    batch.instances.push_back(inst);
    // Casters first, so the shadow pass draws a prefix of the same instances.
    if (r.castShadows) {
      // Swaps the new caster with the first non-caster. With A casting and B not, adding C gives
      // A, B, C, then A, C, B with casters at 2. If all cast, it swaps with itself.
      std::swap(batch.instances[batch.casters], batch.instances.back());
      ++batch.casters;
    }
  }

  void Read(DrawLists& lists) {
    for (Component* c : lists.Members(DrawLists::kCameras)) {
      const auto* cam = static_cast<const Camera*>(c);
      if (cam->IsDestroyPending()) continue;
      if (!camera || cam->depth > camera->depth) {
        camera = cam;
        cameraWorld = cam->GetTransform()->WorldMatrix();
      }
    }
    for (Component* c : lists.Members(DrawLists::kLights)) {
      const auto* light = static_cast<const Light*>(c);
      if (light->IsDestroyPending()) continue;
      out.hasLight = true;
      // With w at 0 the light's position drops out and only its local -Z axis is left. A
      // zero-scaled light keeps the default direction from Clear.
      const Vector3 dir = Vector3(light->GetTransform()->WorldMatrix() * Vector4(0, 0, -1, 0));
      if (glm::length(dir) > 1e-6f) out.lightDirection = glm::normalize(dir);
      out.lightColor = Vector3(light->color.r, light->color.g, light->color.b) * std::max(light->intensity, 0.0f);
      out.ambient = std::clamp(light->ambient, 0.0f, 1.0f);
      break;
    }
    for (Component* c : lists.Members(DrawLists::kRenderers)) {
      const auto* r = static_cast<const MeshRenderer*>(c);
      if (!r->IsDestroyPending()) Add(*r, r->GetTransform()->WorldMatrix());
    }
    for (Component* c : lists.Members(DrawLists::kTexts)) {
      const auto* text = static_cast<const Text3D*>(c);
      if (!text->IsDestroyPending()) out.texts.push_back({text, text->GetTransform()->WorldMatrix()});
    }
  }
};

Vector3 SafeNormal(Vector3 v, Vector3 fallback) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : fallback;
}

}  // namespace

// View, projection and the other camera fields keep their old values, so check hasCamera before
// relying on them.
void SceneSnapshot::Clear() {
  hasCamera = hasLight = false;
  lightDirection = glm::normalize(Vector3(-0.35f, -0.85f, -0.4f));
  lightColor = {1, 1, 1};
  ambient = 0.4f;
  // Keep the batches' storage from frame to frame.
  for (MeshBatch& b : opaque) {
    b.instances.clear();
    b.casters = 0;
  }
  transparent.clear();
  texts.clear();
  renderers = 0;
}

void CollectScene(DrawLists* lists, float aspect, SceneSnapshot& out) {
  out.Clear();
  Collector c{out};
  if (lists) c.Read(*lists);
  // Roundness is a float, so a capsule that keeps changing size would leave an empty batch behind
  // for each value. Other shapes have one key each, and their empty batches stay for reuse.
  std::erase_if(out.opaque, [](const MeshBatch& b) { return b.instances.empty() && b.key.shape == MeshShape::Capsule; });

  if (c.camera) {
    const Camera& cam = *c.camera;
    out.hasCamera = true;
    const Vector3 position(c.cameraWorld[3]);
    const Vector3 up = SafeNormal(Vector3(c.cameraWorld[1]), kUp);
    const Vector3 forward = SafeNormal(-Vector3(c.cameraWorld[2]), kForward);
    out.cameraPosition = position;
    out.cameraForward = forward;
    out.view = glm::lookAt(position, position + forward, up);
    const float nearClip = std::max(cam.nearClip, 0.01f);
    // Far must stay beyond near, as equal planes would divide by zero in the projection.
    const float farClip = std::max(cam.farClip, nearClip + 0.1f);
    const float a = aspect > 0 ? aspect : 16.0f / 9.0f;
    out.orthographic = cam.orthographic;
    out.farClip = farClip;
    if (cam.orthographic) {
      const float h = std::max(cam.orthographicSize, 0.01f);
      out.projection = glm::ortho(-h * a, h * a, -h, h, nearClip, farClip);
    } else {
      out.projection = glm::perspective(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)), a, nearClip, farClip);
    }
    out.background = cam.background;
  }

  // See-through shapes are blended far to near.
  auto depth = [&](const MeshBatch& b) { return glm::dot(Vector3(b.instances[0].model[3]) - out.cameraPosition, out.cameraForward); };
  // Add gives each of these batches one instance, so instances[0] exists. Depth is measured along
  // the view direction, not as distance: looking down -Z from the origin, z = -10 has depth 10 and
  // comes before z = -2.
  std::sort(c.transparent.begin(), c.transparent.end(),
            [&](const MeshBatch& a, const MeshBatch& b) { return depth(a) > depth(b); });
  out.transparent = std::move(c.transparent);
}

}  // namespace fw
