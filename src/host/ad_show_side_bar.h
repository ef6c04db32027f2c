// The side-card button: shown only when the channel offers the host's side card.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class AdShowSideBar : public fw::Component {
 public:
  void ChengeShow(bool show);

 protected:
  void Start() override;
};

}  // namespace fareway
