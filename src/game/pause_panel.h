// The pause panel.
// A plain panel for now: the screens of this flow get their full behaviour with
// their own features.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class PausePanel : public BasePanel {
 public:
  fw::Ref<fw::Button> homeBtn;

  void Init() override;
};

}  // namespace fareway
