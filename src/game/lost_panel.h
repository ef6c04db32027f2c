// Shown when the timer runs out or the car leaves the bounds. Restart costs one
// energy point; without energy the free-energy offer opens over this panel.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class LostPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> restartBtn;
  fw::Ref<fw::Button> homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Restart();
  void GoHome();
};

}  // namespace fareway
