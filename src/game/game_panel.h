// The in-game panel: timer, pedals and steering.
// A plain panel for now: the screens of this flow get their full behaviour with
// their own features.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class GamePanel : public BasePanel {
 public:

  void Init() override;
};

}  // namespace fareway
