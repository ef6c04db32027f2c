/*
 * Reports a LeftCity loss when the car enters the zone; repeated entries open no second panel,
 * since ReportLoss checks for one.
 */
#include "game/limit_out.h"

#include "engine/core/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/physics/collider.h"
#include "game/mission_result.h"

namespace fareway {

void LimitOut::OnTriggerEnter(fw::Collider& other) {
  if (other.GetGameObject()->CompareTag("Underside")) ReportLoss(LossReason::LeftCity);
}

FW_REGISTER_COMPONENT(LimitOut, fw::Component) {}

}  // namespace fareway
