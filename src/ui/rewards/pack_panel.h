// The new-player pack offer.
// A plain panel for now: the screens of this flow get their full behaviour with
// their own features.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class PackPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> closeBtn;

  void Init() override;
};

}  // namespace fareway
