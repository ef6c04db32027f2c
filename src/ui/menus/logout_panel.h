// Asks whether to log the account out; the host does it and the dialog stays open
// meanwhile.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class LogoutPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> noBtn;
  fw::Ref<fw::Button> yesBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;
  static void LogoutGame();
};

}  // namespace fareway
