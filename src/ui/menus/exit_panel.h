// Asks whether to quit; the host does the quitting. Opened through GetPanel and its
// ShowPanel, and only shown where the channel allows a dialog of the game's own:
// elsewhere showing it quits at once.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class ExitPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> noBtn;
  fw::Ref<fw::Button> yesBtn;

  void Init() override;
  void ShowPanel() override;
  // Hides the dialog and asks the host to quit.
  static void ExitGame();
};

}  // namespace fareway
