// Shown when the passenger is dropped off. Opening it records the progress: the
// next level unlocks when the level just won was the highest unlocked one (or
// beyond), so replaying an old level unlocks nothing. Restart and Next cost one
// energy point each; without energy the free-energy offer opens over this panel.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class WinPanel : public BasePanel {
 public:
  fw::Ref<fw::Button> nextBtn;
  fw::Ref<fw::Button> restartBtn;
  fw::Ref<fw::Button> homeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // Once every level is unlocked, Next starts over at level 1.
  void Next();
  void Restart();
  void GoHome();
};

}  // namespace fareway
