// A one-button message box; the caller writes the message after showing it.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace fareway {

class MsgPanel : public BasePanel {
 public:
  fw::Ref<fw::Text> message;
  fw::Ref<fw::Button> okBtm;

  void Init() override;
  void ShowPanel() override;
};

}  // namespace fareway
