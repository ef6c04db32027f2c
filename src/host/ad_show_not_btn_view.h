// Asks the host for its icon ad as soon as the view starts; nothing comes back.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace fareway {

class AdShowNotBtnView : public fw::Component {
 public:
  fw::Ref<fw::Camera> iconCamera;

 protected:
  void Start() override;
};

}  // namespace fareway
