// An out-of-bounds zone: the car (its "Underside" collider) driving in loses the
// mission. Anything else passing through is ignored.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class LimitOut : public fw::Component {
 protected:
  void OnTriggerEnter(fw::Collider& other) override;
};

}  // namespace fareway
