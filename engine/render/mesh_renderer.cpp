/*
 * Asks for a place on the matching draw list when a mesh renderer, camera or light is enabled,
 * gives it up on disable, and registers their editable fields by name.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/draw_lists.h"
#include "engine/scene/reflect.h"

namespace fw {

// drawSlot_ goes by reference: the list keeps its address and rewrites the value when closing
// holes, so the component has to leave before it is destroyed.
void MeshRenderer::OnEnable() { JoinDrawList(DrawLists::kRenderers, this, drawSlot_); }
void MeshRenderer::OnDisable() { LeaveDrawList(DrawLists::kRenderers, this, drawSlot_); }
void Camera::OnEnable() { JoinDrawList(DrawLists::kCameras, this, drawSlot_); }
void Camera::OnDisable() { LeaveDrawList(DrawLists::kCameras, this, drawSlot_); }
void Light::OnEnable() { JoinDrawList(DrawLists::kLights, this, drawSlot_); }
void Light::OnDisable() { LeaveDrawList(DrawLists::kLights, this, drawSlot_); }

// drawSlot_ stays unregistered: a copy that took over the original's slot would be turned away by
// Join, which ignores slots of 0 or more.
FW_REGISTER_COMPONENT(MeshRenderer, Component) {
  t.Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("size", &MeshRenderer::size)
      .Field("offset", &MeshRenderer::offset)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("emission", &MeshRenderer::emission);
}

FW_REGISTER_COMPONENT(Camera, Component) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("background", &Camera::background)
      .Field("depth", &Camera::depth)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize);
}

FW_REGISTER_COMPONENT(Light, Component) {
  t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambient", &Light::ambient);
}

}  // namespace fw
