#include "game/look_tar.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "game/parking_manager.h"

namespace fareway {

void LookTar::Start() {
  if (ParkingManager* stop = fw::FindObjectOfType<ParkingManager>()) _Tar = stop->GetTransform();
}

void LookTar::Update() {
  const fw::Transform* target = _Tar.Get();
  if (!target) return;
  fw::Transform* self = GetTransform();
  const fw::Vector3 to = target->Position() - self->Position();
  // Straight above or below there is no way to face it; hold the last heading.
  if (glm::length(fw::Vector3(to.x, 0, to.z)) < 1e-3f) return;
  self->LookAt(target->Position());
}

FW_REGISTER_COMPONENT(LookTar, fw::Component) { t.Field("_Tar", &LookTar::_Tar); }

}  // namespace fareway
