// The host's ad-icon button: shown only when the channel allows ad icons.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class AdShowIcon : public fw::Component {
 public:
  void ChengeShow(bool show);

 protected:
  void Start() override;
};

}  // namespace fareway
