// The level list.
// A plain panel for now: the screens of this flow get their full behaviour with
// their own features.
#pragma once

#include "core/base_panel.h"
#include <vector>

#include "engine/ui/button.h"

namespace fareway {

class LevelPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> closeBtn;
  std::vector<fw::Ref<fw::Button>> levelButtons;

  void Init() override;
};

}  // namespace fareway
