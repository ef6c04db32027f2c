// Where a passenger is caught: one walking in (a "People" collider) vanishes, as if
// it had got into the car.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class TargetEntered : public fw::Component {
 protected:
  void OnTriggerEnter(fw::Collider& other) override;
};

}  // namespace fareway
