// The garage scene's controller: the garage panel, and half a second later the
// garage's operation slot offered to the host.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class GarageScene : public fw::Component {
 public:
  std::vector<fw::Ref<fw::GameObject>> trains;  // the vehicles on show, in display order
  void ShowAd();

 protected:
  void Start() override;
};

}  // namespace fareway
