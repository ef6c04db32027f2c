// The pointer (a 3D arrow over the car) that shows where to drive: at start the
// waiting pickup stop, later the drop stop the stop chooser hands it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace fareway {

class LookTar : public fw::Component {
 public:
  fw::Ref<fw::Transform> _Tar;  // unset: the pointer holds still

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace fareway
