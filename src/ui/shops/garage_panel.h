// The garage: browse the cars, choose one, go on to the level list.
// A plain panel for now: the screens of this flow get their full behaviour with
// their own features.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class GaragePanel : public BasePanel {
 public:
  fw::Ref<fw::Button> startBtn;
  fw::Ref<fw::Button> homeBtn;

  void Init() override;
};

}  // namespace fareway
