// The first screen after launch: the host's custom picture (or black) behind a
// staged bar; when the bar is full the menu scene opens.
#pragma once

#include "ui/menus/loading_bar_panel.h"

namespace fareway {

class StartPanel : public LoadingBarPanel {
 public:
  void ShowPanel() override;
  void Init() override;
  void GoMain();
};

}  // namespace fareway
