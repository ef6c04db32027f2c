// The prize-wheel entry: hidden on the oppo channels, whose rules forbid it.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class AdShowTurn : public fw::Component {
 public:
  void ChengeShow(bool show);

 protected:
  void Start() override;
};

}  // namespace fareway
