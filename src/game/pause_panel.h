// Stops the game while it is open: showing it holds a stop of the game clock
// (TimeStops), hiding it (Resume) lets go, and the clock runs again unless an offer
// of the host still holds it. Restart and GoHome set 1 once they go ahead, so a Restart
// refused for lack of energy leaves the game stopped behind the still open panel.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "engine/ui/button.h"

namespace fareway {

class PausePanel : public BasePanel {
 public:
  fw::Ref<fw::Button> restartBtn;
  fw::Ref<fw::Button> homeBtn;
  fw::Ref<fw::Button> resumeBtn;

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  void Restart();
  void GoHome();
  void Resume();
};

}  // namespace fareway
