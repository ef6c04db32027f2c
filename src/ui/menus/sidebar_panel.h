// Invites the player to open the host's side card. The hub's sidebar tile opens it
// (by name), as ShowPanel<SidebarPanel>() does.
#pragma once

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class SidebarPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> okBtm;
  fw::Ref<fw::Button> closeBtn;

  void Init() override;
  void ShowPanel() override;
};

}  // namespace fareway
