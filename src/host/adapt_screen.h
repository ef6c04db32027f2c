// Insets a panel by the host's safe-area size, so nothing sits under a notch: on the
// top in portrait, on the left and right in landscape.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "host/channel_obj.h"

namespace fareway {

class AdaptScreen : public fw::Component {
 public:
  fw::Ref<fw::RectTransform> formTransForm;
  bool IsPortrait = false;
  int32_t hight = 0;  // the last inset applied
  int32_t width = 0;

 protected:
  void Start() override;

 private:
  void Apply(const ChannelObj& obj);
};

}  // namespace fareway
