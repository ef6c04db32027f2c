/*
 * Deactivates, without destroying, an object tagged People whose collider enters this trigger;
 * objects with other tags are left alone.
 */
#include "game/target_entered.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/physics/collider.h"

namespace fareway {

void TargetEntered::OnTriggerEnter(fw::Collider& other) {
  if (other.GetGameObject()->CompareTag("People")) other.GetGameObject()->SetActive(false);
}

FW_REGISTER_COMPONENT(TargetEntered, fw::Component) {}

}  // namespace fareway
